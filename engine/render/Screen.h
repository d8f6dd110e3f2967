// SPDX-License-Identifier: MIT
#pragma once
// The screen the game is shown on: its size in pixels (the platform keeps it current), the
// orientation the game asks for, whether the device may dim and sleep, full screen or a window of
// a given size. The game only records its wishes here; the platform listens and does what the
// device allows, and reports what the player changes with the window's own controls.

#include <functional>

namespace md {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// Platform side: hears every orientation or sleep-timeout request as it is made.
struct ScreenListener {
    std::function<void(ScreenOrientation)> orientationChanged;
    std::function<void(int)> sleepTimeoutChanged;
    std::function<void(bool)> fullScreenChanged;
    std::function<void(int, int)> windowSizeRequested;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96;

    static int width();
    static int height();
    static float dpi();
    // Platform side: the drawable size changed. Sizes below one pixel count as one.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);  // 0 or less: the default

    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    static bool fullScreen();
    static void SetFullScreen(bool full);
    // Platform side: the player switched full screen on or off; no listener hears it.
    static void NoteFullScreen(bool full);
    // The window size the game would like, in pixels (0 x 0: none asked).
    static int requestedWindowWidth();
    static int requestedWindowHeight();
    static void RequestWindowSize(int width, int height);

    static void SetListener(ScreenListener listener);

    // Back to the defaults, no listener (tests, end of a run).
    static void Reset();

private:
    struct State;
    static State& S();
};

}  // namespace md
