#pragma once
#include "engine/platform/window/ScreenRect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The display as the game sees it. Plain process-wide state: the window layer (or the
// headless runner's --screen) writes the size, the game writes the rules it wants.
class Screen {
public:
    static constexpr int NeverSleep = -1;     // keep the display on while the game runs
    static constexpr int SystemSetting = -2;  // follow the device's own time-out

    static int GetWidth();
    static int GetHeight();
    // Sizes below one pixel are raised to one, so an aspect ratio is always defined.
    static void SetSize(int width, int height);

    // The part of the screen free of notches and rounded corners; the whole screen unless set.
    static ScreenRect GetSafeArea();
    static void SetSafeArea(const ScreenRect& area);

    static int GetSleepTimeout();
    static void SetSleepTimeout(int timeout);

    static ScreenOrientation GetOrientation();
    static void SetOrientation(ScreenOrientation orientation);

    // Which orientations AutoRotation may turn to.
    static bool GetAutorotateToPortrait();
    static void SetAutorotateToPortrait(bool allowed);
    static bool GetAutorotateToPortraitUpsideDown();
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static bool GetAutorotateToLandscapeLeft();
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static bool GetAutorotateToLandscapeRight();
    static void SetAutorotateToLandscapeRight(bool allowed);

    // Back to a fresh launch: 1080 x 1920 portrait, whole-screen safe area, system sleep
    // setting, every rotation allowed.
    static void Reset();
};

}  // namespace engine
