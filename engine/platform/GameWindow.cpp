// SPDX-License-Identifier: MIT
#include "engine/platform/GameWindow.h"

#include <SDL.h>

#include <cstdio>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/Speech.h"
#include "engine/core/Language.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Frame.h"
#include "engine/render/RepeatedFrameFilter.h"
#include "engine/render/WindowSurface.h"
#include "engine/render/Screen.h"

namespace md {
namespace {

// The window's pixels, as frames are drawn on them: the size of its surface.
void PixelSize(SDL_Window* window, int& w, int& h) {
    // SDL may have no surface to give; 1 x 1 stands in then, so both sizes are set whatever
    // happens.
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    w = s ? s->w : 1;
    h = s ? s->h : 1;
}

// Screen pixels have the origin at the lower left; SDL's window points start at the top left and
// may differ from the window's pixels on high-density screens.
Vec2 ToScreen(SDL_Window* window, float x, float y) {
    // In a window of 640 x 360 points whose surface is 1280 x 720 pixels, both scales are 2, and
    // the point (100, 50) becomes (200, 720 - 100) = (200, 620).
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    PixelSize(window, dw, dh);
    float sx = static_cast<float>(dw) / ww, sy = static_cast<float>(dh) / wh;
    return {x * sx, dh - y * sy};
}

}  // namespace

// Turns SDL's events into queued input, app pauses and screen sizes. It owns neither the window
// nor the frame filter, so both must outlive it. Between events it remembers only which finger
// leads and whether the window has paused the game.
class WindowInput {
public:
    WindowInput(SDL_Window* w, RepeatedFrameFilter& frames) : window_(w), frames_(frames) {}

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Engine::RequestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. Finger()
                // already queues the touch, so letting the copy through would press twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Down, ToScreen(window_, e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Up, ToScreen(window_, e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Moves are queued whether or not a button is held.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(Input::PointerAction::Move, ToScreen(window_, e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: Finger(e.tfinger, e.type); break;
            case SDL_KEYDOWN:
                // A held key counts once. Its repeats would flip full screen back and forth and
                // queue the back key again and again.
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
        // SDL gives finger positions as fractions of the window from the top left, so they scale
        // by pixels directly, without ToScreen. On 1280 x 720, (0.25, 0.25) becomes (320, 540).
        int w = 1, h = 1;
        PixelSize(window_, w, h);
        Vec2 p{f.x * w, (1.0f - f.y) * h};
        if (type == SDL_FINGERDOWN) {
            // Another finger landing meanwhile is ignored, and so are its later moves and lift,
            // because its id never matches finger_.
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
            case SDL_WINDOWEVENT_HIDDEN:
            // Losing the focus pauses the game even while the window stays visible.
            case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int dw = 1, dh = 1;
                // The size is read from the surface, not from the event, which counts in window
                // points; Screen then agrees with the pixels ToScreen maps to.
                PixelSize(window_, dw, dh);
                Screen::SetSize(dw, dh);
                break;
            }
            default: break;
        }
    }

    void SetPaused(bool paused) {
        // One action of the player can bring several events, such as minimised and then focus
        // lost; the engine hears only the change. paused_ follows the window alone: an input
        // script's pause goes straight to the engine and is not seen here.
        if (paused == paused_) return;
        paused_ = paused;
        Engine::ApplicationPause(paused);
    }

    // Goes through Screen instead of SDL, so F11 and the game share one full-screen state.
    void ToggleFullscreen() { Screen::SetFullScreen(!Screen::fullScreen()); }

    SDL_Window* window_;
    RepeatedFrameFilter& frames_;
    // -1 while no finger leads.
    SDL_FingerID finger_ = -1;
    bool paused_ = false;
};

// With a renderer already set, its picture is saved without drawing a frame here; without one, a
// frame is drawn first on a temporary surface.
bool SaveScreenshot(const std::string& file) {
    Renderer* current = FrameDrawer::Current();
    std::unique_ptr<Renderer> offscreen;
    if (!current) {
        offscreen = Renderer::Offscreen(Screen::width(), Screen::height());
        if (!offscreen) {
            Log::Error("Could not make an off-screen surface for the screenshot \"" + file + "\"");
            return false;
        }
        // The temporary renderer is set for this one frame and taken away again before it is
        // destroyed on return, or FrameDrawer would keep a dangling pointer. It is declared
        // outside this block because SavePng still needs it below.
        FrameDrawer::SetRenderer(offscreen.get());
        FrameDrawer::DrawFrame();
        FrameDrawer::SetRenderer(nullptr);
        current = offscreen.get();
    }
    bool ok = current->SavePng(file);
    if (!ok) Log::Error("Could not save the screenshot \"" + file + "\"");
    return ok;
}

std::unique_ptr<GameWindow> GameWindow::Open(GameSession& session, int width, int height, unsigned flags) {
    // Each failure below undoes the steps that succeeded before it, since no GameWindow exists yet
    // to do so in its destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "marketday: no window can be opened here: %s\n", SDL_GetError());
        Log::Error(std::string("no window can be opened: ") + SDL_GetError());
        return nullptr;
    }
    // Asks SDL not to make mouse events out of touches, which reach WindowInput as finger events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Window* window =
        SDL_CreateWindow("Market Day", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        std::fprintf(stderr, "marketday: the window could not be opened: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto drawing = WindowSurface::Create(window);
    if (!drawing) {
        std::fprintf(stderr, "marketday: nothing can be drawn in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on the destructor
    // does the cleaning up.
    std::unique_ptr<GameWindow> w(new GameWindow(window, std::make_unique<RepeatedFrameFilter>(std::move(drawing))));
    // The surface's own size counts, which may differ from the width and height asked for.
    Screen::SetSize(w->frames_->width(), w->frames_->height());
    FrameDrawer::SetRenderer(w->frames_.get());
    SetAudioBackend(MakeMixerBackend());
    // The voice speaks the language in use, and follows it when it changes.
    Speech::SetSynthesiser(MakeVoice(Language::Code()));
    Language::SetListener([] { Speech::SetSynthesiser(MakeVoice(Language::Code())); });
    SetBrowser(window_platform::MakeBrowser());
    if (session.setup().windowAds) SetAds(session.setup().windowAds());
    // These functions keep the bare window pointer, so the destructor must remove them before the
    // window is destroyed.
    Screen::SetListener({[window](ScreenOrientation o) { window_platform::FollowOrientation(window, o); },
                         [](int timeout) {
                             if (timeout == SleepTimeout::NeverSleep) SDL_DisableScreenSaver();
                             else SDL_EnableScreenSaver();
                         },
                         [window](bool full) { window_platform::SetFullScreen(window, full); },
                         [window](int width, int height) { window_platform::ResizeWindow(window, width, height); }});
    // Captures nothing of the window, so the session may keep it after the window has closed;
    // SaveScreenshot logs its own failures, and its result is dropped.
    session.screenshot = [](const std::string& f) { SaveScreenshot(f); };
    return w;
}

// input_ is built from the member frames_, as the parameter has been moved from by then. This
// relies on frames_ being declared before input_.
GameWindow::GameWindow(SDL_Window* window, std::unique_ptr<RepeatedFrameFilter> frames)
    : window_(window), frames_(std::move(frames)), input_(std::make_unique<WindowInput>(window, *frames_)) {}

GameWindow::~GameWindow() {
    // Everything outside that points at the window or its renderer is unhooked first, while both
    // still exist.
    Screen::SetListener({});
    FrameDrawer::SetRenderer(nullptr);
    // Removed before the voice, so that a change of language cannot bring a new one back.
    Language::SetListener({});
    Speech::SetSynthesiser(nullptr);
    SetAudioBackend(nullptr);
    SetBrowser(std::make_unique<RecordingBrowser>());
    SetAds(std::make_unique<RecordingAds>());
    // Taken down from the user to the used: the input refers to the frames, and the frames draw on
    // the window.
    input_.reset();
    frames_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_->Handle(e);
}

void GameWindow::Handle(const SDL_Event& e) { input_->Handle(e); }

}  // namespace md
