// SPDX-License-Identifier: MIT
// The desktop's window loop: frames are timed by the real clock, 60 a second, and the loop sleeps
// between them, handling events as they come. The window turns itself for the orientation a
// scene asks for; addresses open in the desktop's browser.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/OpenUrl.h"

namespace md {

namespace window_platform {

std::unique_ptr<Browser> MakeBrowser() { return std::make_unique<SystemBrowser>(); }

// Portrait turns the window upright, landscape lays it down.
void FollowOrientation(SDL_Window* window, ScreenOrientation o) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    if (portrait != (h > w) && o != ScreenOrientation::AutoRotation) SDL_SetWindowSize(window, h, w);
}

void SetFullScreen(SDL_Window* window, bool full) {
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void ResizeWindow(SDL_Window* window, int width, int height) { SDL_SetWindowSize(window, width, height); }

}  // namespace window_platform

namespace {

// Sleeps until the performance counter reaches `due` or the player quits; events that arrive in
// the meantime are handled at once. The wait for events counts whole milliseconds and may
// oversleep by one or two, so it ends a little before the frame is due and a short sleep of the
// thread, which keeps to microseconds, makes up the rest; an event in that last moment waits for
// the frame's own poll.
void WaitUntil(Uint64 due, GameWindow& window) {
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 margin = ticksPerSecond * 2 / 1000;
    for (Uint64 now = SDL_GetPerformanceCounter(); now + margin < due && !Engine::quitRequested();
         now = SDL_GetPerformanceCounter()) {
        const int ms = static_cast<int>((due - margin - now) * 1000 / ticksPerSecond);
        if (ms < 1) break;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, ms)) window.Handle(e);
    }
    for (Uint64 now = SDL_GetPerformanceCounter(); now < due && !Engine::quitRequested(); now = SDL_GetPerformanceCounter())
        std::this_thread::sleep_for(std::chrono::nanoseconds((due - now) * 1000000000 / ticksPerSecond));
}

}  // namespace

bool RunInWindow(std::unique_ptr<GameSession> session, const Options& options) {
    auto window = GameWindow::Open(*session, options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window->sdl(), 480, 320);
    // Wishes made before the window opened (a remembered size, full screen); a size given on the
    // command line wins over a remembered one.
    if (Screen::requestedWindowWidth() > 0 && !options.sizeGiven)
        SDL_SetWindowSize(window->sdl(), Screen::requestedWindowWidth(), Screen::requestedWindowHeight());
    if (Screen::fullScreen()) SDL_SetWindowFullscreen(window->sdl(), SDL_WINDOW_FULLSCREEN_DESKTOP);

    const Uint64 period = SDL_GetPerformanceFrequency() / 60;
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 due = last + period;
    while (!Engine::quitRequested()) {
        window->HandleEvents();
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        session->Frame(dt);
        // Nothing waits for the screen (frames go to the window's surface, and many are not drawn):
        // the loop sleeps until the next frame is due, handling events as they come.
        WaitUntil(due, *window);
        // Frames keep to a steady 60 a second; after a late one the count starts again.
        due += period;
        if (const Uint64 after = SDL_GetPerformanceCounter(); due < after) due = after + period;
    }
    session->End();
    return true;
}

}  // namespace md
