// SPDX-License-Identifier: MIT
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/ChangeStamp.h"

namespace md {

// The member initialisers double as the defaults that Reset restores, so a new field needs one
// here.
struct Screen::State {
    int width = kDefaultWidth, height = kDefaultHeight;
    float dpi = kDefaultDpi;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool fullScreen = false;
    int requestedWidth = 0, requestedHeight = 0;
    ScreenListener listener;
};

Screen::State& Screen::S() {
    // Built on the first call, so other static initialisers may already use Screen; later access
    // takes no lock.
    static State state;
    return state;
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
int Screen::sleepTimeout() { return S().sleepTimeout; }

void Screen::SetSize(int width, int height) {
    // SetSize(0, 600) stores 1 x 600.
    ChangeStamp::Set(S().width, std::max(width, 1));
    ChangeStamp::Set(S().height, std::max(height, 1));
}

// NaN fails the comparison too and gives the default.
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : kDefaultDpi; }

void Screen::SetOrientation(ScreenOrientation orientation) {
    S().orientation = orientation;
    // The value is stored first, so a listener that reads orientation() sees the new one.
    // Repeating the same value still calls it; an empty std::function would throw, hence the test.
    if (S().listener.orientationChanged) S().listener.orientationChanged(orientation);
}

void Screen::SetSleepTimeout(int timeout) {
    S().sleepTimeout = timeout;
    if (S().listener.sleepTimeoutChanged) S().listener.sleepTimeoutChanged(timeout);
}

bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetFullScreen(bool full) {
    S().fullScreen = full;
    if (S().listener.fullScreenChanged) S().listener.fullScreenChanged(full);
}

void Screen::NoteFullScreen(bool full) { S().fullScreen = full; }

int Screen::requestedWindowWidth() { return S().requestedWidth; }
int Screen::requestedWindowHeight() { return S().requestedHeight; }

void Screen::RequestWindowSize(int width, int height) {
    // Half a size is no request: (800, 0) keeps the earlier one and calls nobody.
    if (width <= 0 || height <= 0) return;
    S().requestedWidth = width;
    S().requestedHeight = height;
    if (S().listener.windowSizeRequested) S().listener.windowSizeRequested(width, height);
}

// Replaces all callbacks together and does not replay current values to the new listener.
void Screen::SetListener(ScreenListener listener) { S().listener = std::move(listener); }

void Screen::Reset() { S() = State{}; }

}  // namespace md
