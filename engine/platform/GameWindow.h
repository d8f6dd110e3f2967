// SPDX-License-Identifier: MIT
#pragma once
// The game's window, the same on the desktop and in the browser: SDL's events become the game's
// input, app pause and screen size; frames are drawn off-screen by the same drawing as headless
// runs and screenshots and shown on the window's surface; a real run's sound, voice and ads are
// set up while it is open. What differs is in a thin file per platform: the loop that drives the
// frames and what the window does with the game's screen wishes (WindowLoopDesktop.cpp and
// WindowLoopBrowser.cpp).

#include <memory>
#include <string>

#include "engine/platform/App.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace md {

class RepeatedFrameFilter;
class WindowInput;

// Runs `session` (already begun) in a window. The desktop returns when the player quits; the
// browser hands the session to the page's frames and returns at once. False when no window could
// be opened (the reason is logged and printed).
bool RunInWindow(std::unique_ptr<GameSession> session, const Options& options);

// Draws the current state off-screen at the screen's size and saves it as a PNG.
bool SaveScreenshot(const std::string& file);

class GameWindow {
public:
    // The window at `width` x `height` pixels with SDL's `flags`; nullptr (printed and logged)
    // when it cannot be opened.
    static std::unique_ptr<GameWindow> Open(GameSession& session, int width, int height, unsigned flags);
    // Puts back the silent, recording set-up of headless runs.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles every event waiting.
    void HandleEvents();
    void Handle(const SDL_Event& e);
    SDL_Window* sdl() const { return window_; }

private:
    GameWindow(SDL_Window* window, std::unique_ptr<RepeatedFrameFilter> frames);

    SDL_Window* window_;
    std::unique_ptr<RepeatedFrameFilter> frames_;
    std::unique_ptr<WindowInput> input_;
};

// The platform's side of the window, in its loop's file.
namespace window_platform {
// Where passed addresses open: the desktop's own browser, or a new tab of the page.
std::unique_ptr<Browser> MakeBrowser();
// What the window does when the game asks for an orientation, full screen or a window size.
void FollowOrientation(SDL_Window* window, ScreenOrientation orientation);
void SetFullScreen(SDL_Window* window, bool full);
void ResizeWindow(SDL_Window* window, int width, int height);
}  // namespace window_platform

}  // namespace md
