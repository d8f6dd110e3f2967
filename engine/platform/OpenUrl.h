// SPDX-License-Identifier: MIT
#pragma once
// Opening web addresses for a children's game. Only http and https addresses are accepted, and
// nothing opens before a grown-up passes the game's parental gate; a failed or dismissed gate
// opens nothing, and without a gate nothing opens at all. The call returns at once, so callers
// keep their own timing. The browser is started without a shell; headless runs record the
// addresses instead. When no browser can be started, the game's notice tells the grown-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace md {

// Where a passed address goes.
class Browser {
public:
    virtual ~Browser() = default;
    // False when the browser could not be started.
    virtual bool Open(const std::string& url) = 0;
};

// The desktop's browser, through SDL_OpenURL, which starts "xdg-open" directly with the address as
// its only argument. The browser build opens a new tab from the page instead, with no way back to
// the game's page from it.
class SystemBrowser : public Browser {
public:
    bool Open(const std::string& url) override;
};

// Keeps the addresses (headless runs, tests).
class RecordingBrowser : public Browser {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The browser in use; a RecordingBrowser until the windowed platform sets the system one.
Browser& CurrentBrowser();
void SetBrowser(std::unique_ptr<Browser> browser);

// An absolute http or https address with a host and no spaces or control characters.
bool IsWebAddress(std::string_view url);

// The check a grown-up must pass before an address opens: it is given the action that opens the
// address and runs it only once passed. The game sets it at start-up.
using ParentalCheck = std::function<void(std::function<void()> onPass)>;
void SetParentalCheck(ParentalCheck check);

// What the game shows when a passed address finds no browser to open it in.
using NoBrowserNotice = std::function<void(const std::string& url)>;
void SetNoBrowserNotice(NoBrowserNotice notice);

// Asks the parental check, then opens `url` in the browser once it is passed.
void OpenAddress(const std::string& url);

}  // namespace md
