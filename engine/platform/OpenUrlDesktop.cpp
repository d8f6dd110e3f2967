// SPDX-License-Identifier: MIT
// The desktop's system browser; the browser build opens its tabs from the page (WindowLoopBrowser.cpp).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"

namespace md {

namespace {
// SDL starts xdg-open without waiting to hear whether it started, so it reports success even where
// there is none: the game looks for it on the path first, to tell the grown-up who passed the gate.
bool OpenerOnPath() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const size_t end = dirs.find(':');
        const std::string_view dir = dirs.substr(0, end);
        if (!dir.empty() && ::access((std::string(dir) + "/xdg-open").c_str(), X_OK) == 0) return true;
        dirs = end == std::string_view::npos ? std::string_view{} : dirs.substr(end + 1);
    }
    return false;
}
}  // namespace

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
