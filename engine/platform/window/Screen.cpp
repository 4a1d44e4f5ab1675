/*
 * Keeps the display's size, safe area, sleep and rotation settings in one file-local struct that
 * the static accessors read and write. Nothing here calls the window system: a setter only records
 * a value for others to read. Apart from the size, values are stored unchecked.
 */
#include "engine/platform/window/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// These initialisers are the state both at start-up and after Reset, so a new field needs its
// default here.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    std::optional<ScreenRect> safeArea;  // unset: the whole screen, whatever its size
    int sleepTimeout = Screen::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
};

ScreenState g_screen;

}  // namespace

int Screen::GetWidth() { return g_screen.width; }
int Screen::GetHeight() { return g_screen.height; }

void Screen::SetSize(int width, int height) {
    // SetSize(0, -5) stores 1 x 1. A safe area set earlier is neither scaled nor clipped to the
    // new size, so it needs setting again after a resize.
    g_screen.width = std::max(width, 1);
    g_screen.height = std::max(height, 1);
}

ScreenRect Screen::GetSafeArea() {
    if (g_screen.safeArea) return *g_screen.safeArea;
    // Worked out from the current size on each call, so it follows SetSize until SetSafeArea
    // stores a rectangle; after that only Reset brings it back.
    return {0.0f, 0.0f, static_cast<float>(g_screen.width), static_cast<float>(g_screen.height)};
}

void Screen::SetSafeArea(const ScreenRect& area) { g_screen.safeArea = area; }

int Screen::GetSleepTimeout() { return g_screen.sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { g_screen.sleepTimeout = timeout; }

ScreenOrientation Screen::GetOrientation() { return g_screen.orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { g_screen.orientation = orientation; }

bool Screen::GetAutorotateToPortrait() { return g_screen.autorotateToPortrait; }
void Screen::SetAutorotateToPortrait(bool allowed) { g_screen.autorotateToPortrait = allowed; }
bool Screen::GetAutorotateToPortraitUpsideDown() { return g_screen.autorotateToPortraitUpsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { g_screen.autorotateToPortraitUpsideDown = allowed; }
bool Screen::GetAutorotateToLandscapeLeft() { return g_screen.autorotateToLandscapeLeft; }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { g_screen.autorotateToLandscapeLeft = allowed; }
bool Screen::GetAutorotateToLandscapeRight() { return g_screen.autorotateToLandscapeRight; }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { g_screen.autorotateToLandscapeRight = allowed; }

void Screen::Reset() { g_screen = ScreenState{}; }

}  // namespace engine
