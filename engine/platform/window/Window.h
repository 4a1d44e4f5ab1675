#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/window/SdlInputBridge.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Tavimo";
    glm::ivec2 size{540, 960};
    bool fullscreen = false;
};

// What the window went through since the last poll, for the app to act on.
struct WindowEvents {
    bool closeRequested = false;
    bool resized = false;
    bool focusLost = false;    // also minimised or hidden
    bool focusGained = false;  // also restored or shown
    bool exposed = false;      // the window's picture was lost and must be drawn again
};

// The desktop window with its GLES 3.0 context: resizable, high-DPI aware, vsync. SDL's
// video system starts with the first window and stays up until the process ends. Under SDL's offscreen driver (no display,
// or SDL_VIDEODRIVER=offscreen) the window exists and draws but nobody sees it.
class Window {
public:
    // The window, or null with the reason in `error`.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when the environment asks for SDL's offscreen driver (SDL_VIDEODRIVER=offscreen).
    static bool OffscreenRequested();
    // True when a person can see the window: any video driver but the offscreen one.
    bool IsVisibleToPlayer() const;
    const char* GetVideoDriver() const;

    // Pixels of the framebuffer; larger than the window size on a high-DPI display.
    WindowMetrics GetMetrics() const;

    // Drains SDL's queue: window events are summed up in the result, every other event goes
    // to the input bridge.
    WindowEvents PollEvents();

    // Shows what was drawn since the last call.
    void Present();
    // Frames shown so far: what a test of an idle window counts.
    long long PresentCount() const { return presents_; }
    // True when Present waits for the display (vsync on a screen someone sees); else a
    // caller that wants the display's pace must keep it itself.
    bool PresentWaitsForDisplay() const;
    // The display's refresh rate in frames a second (60 when it does not say).
    int DisplayRate() const;
    // Sleeps until an event arrives or `timeoutMs` pass; the event stays queued for PollEvents.
    void WaitForEvent(int timeoutMs);

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    void Summarise(const SDL_Event& event, WindowEvents& out) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    long long presents_ = 0;
};

}  // namespace engine
