// SPDX-License-Identifier: MIT
#include "engine/platform/Window.h"

#include "engine/platform/OpenUrl.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/Speech.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/render/Frame.h"
#include "engine/render/RepeatedFrameFilter.h"
#include "engine/render/WindowSurface.h"
#include "engine/render/Screen.h"

namespace md {
namespace {

// The window's pixels, as frames are drawn on them: the size of its surface.
void PixelSize(SDL_Window* window, int& w, int& h) {
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    w = s ? s->w : 1;
    h = s ? s->h : 1;
}

// Screen pixels have the origin at the lower left; SDL's window points start at the top left and
// may differ from the window's pixels on high-density screens.
Vec2 ToScreen(SDL_Window* window, float x, float y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    PixelSize(window, dw, dh);
    float sx = static_cast<float>(dw) / ww, sy = static_cast<float>(dh) / wh;
    return {x * sx, dh - y * sy};
}

class WindowInput {
public:
    WindowInput(SDL_Window* w, RepeatedFrameFilter& frames) : window_(w), frames_(frames) {}

    // Returns false when the player closed the window.
    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Engine::RequestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Down, ToScreen(window_, e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Up, ToScreen(window_, e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Move, ToScreen(window_, e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: Finger(e.tfinger, e.type); break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::QueueBackKey();
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                FocusKey(e.key.keysym);
                break;
            case SDL_WINDOWEVENT: Window(e.window); break;
            default: break;
        }
    }

private:
    // Tab, Shift+Tab and the arrows move the keyboard focus; Enter and Space press it.
    static void FocusKey(const SDL_Keysym& key) {
        switch (key.sym) {
            case SDLK_TAB: Input::QueueKey((key.mod & KMOD_SHIFT) ? Input::Key::TabBack : Input::Key::Tab); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: Input::QueueKey(Input::Key::Enter); break;
            case SDLK_SPACE: Input::QueueKey(Input::Key::Space); break;
            case SDLK_LEFT: Input::QueueKey(Input::Key::Left); break;
            case SDLK_RIGHT: Input::QueueKey(Input::Key::Right); break;
            case SDLK_UP: Input::QueueKey(Input::Key::Up); break;
            case SDLK_DOWN: Input::QueueKey(Input::Key::Down); break;
            default: break;
        }
    }
    // One primary pointer: the first finger down leads until it lifts.
    void Finger(const SDL_TouchFingerEvent& f, Uint32 type) {
        int w = 1, h = 1;
        PixelSize(window_, w, h);
        Vec2 p{f.x * w, (1.0f - f.y) * h};
        if (type == SDL_FINGERDOWN) {
            if (finger_ != -1) return;
            finger_ = f.fingerId;
            Input::QueuePointer(Input::PointerAction::Down, p);
        } else if (f.fingerId == finger_) {
            bool up = type == SDL_FINGERUP;
            Input::QueuePointer(up ? Input::PointerAction::Up : Input::PointerAction::Move, p);
            if (up) finger_ = -1;
        }
    }

    void Window(const SDL_WindowEvent& w) {
        // Whatever happened to the window, the next frame is drawn in full: an uncovered or
        // resized window may have lost its picture.
        frames_.ShowNextFrame();
        switch (w.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int dw = 1, dh = 1;
                PixelSize(window_, dw, dh);
                Screen::SetSize(dw, dh);
                break;
            }
            default: break;
        }
    }

    void SetPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        Engine::ApplicationPause(paused);
    }

    void ToggleFullscreen() { Screen::SetFullScreen(!Screen::fullScreen()); }

    SDL_Window* window_;
    RepeatedFrameFilter& frames_;
    SDL_FingerID finger_ = -1;
    bool paused_ = false;
};

// The game asks for an orientation: portrait turns the window upright, landscape lays it down.
void FollowOrientation(SDL_Window* window, ScreenOrientation o) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    if (portrait != (h > w) && o != ScreenOrientation::AutoRotation) SDL_SetWindowSize(window, h, w);
}

// Sleeps until the performance counter reaches `due` or the player quits; events that arrive in
// the meantime are handled at once. The wait for events counts whole milliseconds and may
// oversleep by one or two, so it ends a little before the frame is due and a short sleep of the
// thread, which keeps to microseconds, makes up the rest; an event in that last moment waits for
// the frame's own poll.
void WaitUntil(Uint64 due, WindowInput& input) {
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 margin = ticksPerSecond * 2 / 1000;
    for (Uint64 now = SDL_GetPerformanceCounter(); now + margin < due && !Engine::quitRequested();
         now = SDL_GetPerformanceCounter()) {
        const int ms = static_cast<int>((due - margin - now) * 1000 / ticksPerSecond);
        if (ms < 1) break;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, ms)) input.Handle(e);
    }
    for (Uint64 now = SDL_GetPerformanceCounter(); now < due && !Engine::quitRequested(); now = SDL_GetPerformanceCounter())
        std::this_thread::sleep_for(std::chrono::nanoseconds((due - now) * 1000000000 / ticksPerSecond));
}

}  // namespace

bool SaveScreenshot(const std::string& file) {
    Renderer* current = FrameDrawer::Current();
    std::unique_ptr<Renderer> offscreen;
    if (!current) {
        offscreen = Renderer::Offscreen(Screen::width(), Screen::height());
        if (!offscreen) {
            Log::Error("Could not make an off-screen surface for the screenshot \"" + file + "\"");
            return false;
        }
        FrameDrawer::SetRenderer(offscreen.get());
        FrameDrawer::DrawFrame();
        FrameDrawer::SetRenderer(nullptr);
        current = offscreen.get();
    }
    bool ok = current->SavePng(file);
    if (!ok) Log::Error("Could not save the screenshot \"" + file + "\"");
    return ok;
}

bool RunInWindow(GameSession& session, const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "marketday: no window can be opened here: %s\n", SDL_GetError());
        Log::Error(std::string("no window can be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Window* window = SDL_CreateWindow("Market Day", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "marketday: the window could not be opened: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetWindowMinimumSize(window, 480, 320);
    auto drawing = WindowSurface::Create(window);
    if (!drawing) {
        std::fprintf(stderr, "marketday: nothing can be drawn in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    auto renderer = std::make_unique<RepeatedFrameFilter>(std::move(drawing));
    Screen::SetSize(renderer->width(), renderer->height());
    FrameDrawer::SetRenderer(renderer.get());
    SetAudioBackend(MakeMixerBackend());
    Speech::SetSynthesiser(MakeFliteVoice());
    SetBrowser(std::make_unique<SystemBrowser>());
    if (session.setup().windowAds) SetAds(session.setup().windowAds());
    Screen::SetListener({[window](ScreenOrientation o) { FollowOrientation(window, o); },
                         [](int timeout) {
                             if (timeout == SleepTimeout::NeverSleep) SDL_DisableScreenSaver();
                             else SDL_EnableScreenSaver();
                         },
                         [window](bool full) { SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); },
                         [window](int w, int h) { SDL_SetWindowSize(window, w, h); }});
    // Wishes made before the window opened (a remembered size, full screen); a size given on the
    // command line wins over a remembered one.
    if (Screen::requestedWindowWidth() > 0 && !options.sizeGiven)
        SDL_SetWindowSize(window, Screen::requestedWindowWidth(), Screen::requestedWindowHeight());
    if (Screen::fullScreen()) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    session.screenshot = [](const std::string& f) { SaveScreenshot(f); };

    WindowInput input(window, *renderer);
    const Uint64 period = SDL_GetPerformanceFrequency() / 60;
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 due = last + period;
    while (!Engine::quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.Handle(e);
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        session.Frame(dt);
        // Nothing waits for the screen (frames go to the window's surface, and many are not drawn):
        // the loop sleeps until the next frame is due, handling events as they come.
        WaitUntil(due, input);
        // Frames keep to a steady 60 a second; after a late one the count starts again.
        due += period;
        if (const Uint64 after = SDL_GetPerformanceCounter(); due < after) due = after + period;
    }
    session.End();

    Screen::SetListener({});
    FrameDrawer::SetRenderer(nullptr);
    Speech::SetSynthesiser(nullptr);
    SetAudioBackend(nullptr);
    SetBrowser(std::make_unique<RecordingBrowser>());
    SetAds(std::make_unique<RecordingAds>());
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

}  // namespace md
