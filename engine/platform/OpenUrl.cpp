// SPDX-License-Identifier: MIT
#include "engine/platform/OpenUrl.h"

#include <cctype>

#include "engine/core/Log.h"

namespace md {

namespace {
// Holds the browser, the parental check and the no-browser notice in function-local statics, each
// built on first use, and passes addresses through them. An address is tested for its form, then
// handed to the check inside an action, and reaches the browser only when the check runs that
// action. The action looks up browser and notice as it runs, so a setter called in between still
// counts.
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

// The prefix must be in lower case, since only the text is lowered. The cast keeps bytes above 127
// from reaching tolower as negative numbers.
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
    // The action holds its own copy of the address, as the check may run it after this call has
    // returned.
    Check()([url] {
        Log::Info("OpenAddress: opening " + url);
        if (!CurrentBrowser().Open(url) && Notice()) Notice()(url);
    });
}

}  // namespace md
