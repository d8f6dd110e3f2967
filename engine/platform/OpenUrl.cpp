// SPDX-License-Identifier: MIT
#include "engine/platform/OpenUrl.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"

namespace md {

namespace {
std::unique_ptr<Browser>& Current() {
    static std::unique_ptr<Browser> b = std::make_unique<RecordingBrowser>();
    return b;
}

ParentalCheck& Check() {
    static ParentalCheck check;
    return check;
}

NoBrowserNotice& Notice() {
    static NoBrowserNotice notice;
    return notice;
}

// SDL starts xdg-open without waiting to hear whether it started, so it reports success even where
// there is none: the game looks for it on the path first, to tell the grown-up who passed the gate.
bool OpenerOnPath() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser opens the tab itself
#else
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const size_t end = dirs.find(':');
        const std::string_view dir = dirs.substr(0, end);
        if (!dir.empty() && ::access((std::string(dir) + "/xdg-open").c_str(), X_OK) == 0) return true;
        dirs = end == std::string_view::npos ? std::string_view{} : dirs.substr(end + 1);
    }
    return false;
#endif
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

Browser& CurrentBrowser() { return *Current(); }
void SetBrowser(std::unique_ptr<Browser> browser) { Current() = std::move(browser); }
void SetParentalCheck(ParentalCheck check) { Check() = std::move(check); }
void SetNoBrowserNotice(NoBrowserNotice notice) { Notice() = std::move(notice); }

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme, and the address must not carry a second one in it ("http:///x").
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    if (size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

void OpenAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("OpenAddress: refused \"" + url + "\": only http and https addresses are opened");
        return;
    }
    if (!Check()) {
        Log::Warning("OpenAddress: refused \"" + url + "\": there is no parental gate to ask");
        return;
    }
    Check()([url] {
        Log::Info("OpenAddress: opening " + url);
        if (!CurrentBrowser().Open(url) && Notice()) Notice()(url);
    });
}

bool SystemBrowser::Open(const std::string& url) {
    if (!OpenerOnPath()) {
        Log::Error("OpenAddress: could not start xdg-open: it is not on the path");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(std::string("OpenAddress: could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace md
