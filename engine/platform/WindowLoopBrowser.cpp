// SPDX-License-Identifier: MIT
// The browser's window loop: the page's animation frames drive the game, one frame each, on the
// page's one thread; nothing blocks or sleeps. The canvas is kept at its size on the page times the
// screen's pixel ratio, so the picture stays sharp on dense screens. Orientation and full screen
// go to the page (web/marketday-page.js), which locks the screen where the browser allows it and
// shows a "turn your tablet" picture where it cannot; addresses open in a new tab; the preference
// file lives in the browser's storage (mounted before the game starts, web/pre.js) and is copied
// there after every save. The page reads the state through md_state_dump and md_scene_name.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/StateDump.h"

// The page's side (web/pre.js and web/marketday-page.js); each does nothing on a page without it.
EM_JS(void, md_page_want_orientation, (int portrait, int any), {
    if (Module.marketDayPage) Module.marketDayPage.wantOrientation(portrait ? 'portrait' : 'landscape', !!any);
});
EM_JS(void, md_page_want_full_screen, (int full), {
    if (Module.marketDayPage) Module.marketDayPage.wantFullScreen(!!full);
});
EM_JS(void, md_page_game_ended, (), {
    if (Module.marketDayPage) Module.marketDayPage.gameEnded();
});
EM_JS(void, md_page_keep_storage, (), {
    if (Module.marketDayKeepStorage) Module.marketDayKeepStorage();
});
// A new tab that cannot reach back into the game's page; false when the browser blocked it.
EM_JS(int, md_page_open_tab, (const char* url), {
    var tab = window.open(UTF8ToString(url), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

namespace md {

namespace {

class PageBrowser final : public Browser {
public:
    bool Open(const std::string& url) override { return md_page_open_tab(url.c_str()) != 0; }
};

struct CanvasSize {
    int width = 0, height = 0;
    bool operator==(const CanvasSize&) const = default;
};

// The canvas's size on the page in device pixels.
CanvasSize PageCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
            std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
}

// What runs on after main has returned.
struct BrowserRun {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameWindow> window;
    CanvasSize canvas;
    double lastMs = 0;
};

BrowserRun& TheRun() {
    static BrowserRun run;
    return run;
}

// The window follows the canvas: a turned tablet or a resized browser window gives a new size,
// which the window's own event then hands to the game.
void FollowCanvas(BrowserRun& run) {
    const CanvasSize now = PageCanvasSize();
    if (now == run.canvas) return;
    run.canvas = now;
    SDL_SetWindowSize(run.window->sdl(), now.width, now.height);
}

void BrowserFrame() {
    BrowserRun& run = TheRun();
    FollowCanvas(run);
    run.window->HandleEvents();
    const double nowMs = emscripten_get_now();
    run.session->Frame((nowMs - run.lastMs) / 1000.0);
    run.lastMs = nowMs;
    if (!Engine::quitRequested()) return;
    // The parents' corner quit: the game ends as on the desktop and the page says goodbye.
    emscripten_cancel_main_loop();
    run.session->End();
    run.window.reset();
    run.session.reset();
    md_page_game_ended();
}

}  // namespace

namespace window_platform {

std::unique_ptr<Browser> MakeBrowser() { return std::make_unique<PageBrowser>(); }

void FollowOrientation(SDL_Window*, ScreenOrientation o) {
    const bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    md_page_want_orientation(portrait ? 1 : 0, o == ScreenOrientation::AutoRotation ? 1 : 0);
}

void SetFullScreen(SDL_Window*, bool full) { md_page_want_full_screen(full ? 1 : 0); }

// The page's size is the browser's to decide.
void ResizeWindow(SDL_Window*, int, int) {}

}  // namespace window_platform

bool RunInWindow(std::unique_ptr<GameSession> session, const Options&) {
    BrowserRun& run = TheRun();
    run.canvas = PageCanvasSize();
    // Neither resizable nor high-density to SDL: the canvas is sized here, in device pixels.
    run.window = GameWindow::Open(*session, run.canvas.width, run.canvas.height, 0);
    if (!run.window) return false;
    run.session = std::move(session);
    md_page_want_full_screen(Screen::fullScreen() ? 1 : 0);
    Prefs::SetSaveListener(md_page_keep_storage);
    run.lastMs = emscripten_get_now();
    // One game frame per animation frame of the page; main returns and the page runs on.
    emscripten_set_main_loop(BrowserFrame, 0, 0);
    return true;
}

}  // namespace md

// The state dump as JSON text, the same as --dump writes; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* md_state_dump() {
    static std::string text;
    text = md::DumpState().dump();
    return text.c_str();
}

// The active scene's name alone, cheap enough to ask every frame; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* md_scene_name() {
    static std::string name;
    name = md::SceneManager::GetActiveScene().name();
    return name.c_str();
}
