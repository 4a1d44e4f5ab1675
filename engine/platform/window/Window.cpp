#include "engine/platform/window/Window.h"

#include <cstring>

#include <SDL.h>

namespace engine {
namespace {

// GLES 3.0 with depth, an 8-bit stencil and 4x multisampling: the same context the web
// build gets from WebGL 2.
void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
}

std::string Failure(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Without a display server SDL would probe them one by one (and print about it) before it
// settles on the offscreen driver; it is asked for that driver at once.
// A browser page always has its canvas, and no DISPLAY to tell of it.
void PreferOffscreenWithoutDisplay() {
#if !defined(__EMSCRIPTEN__)
    if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    PreferOffscreenWithoutDisplay();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no video system: ") + SDL_GetError();
            return nullptr;
        }
        // SDL unloads the GL library with the last GL window; holding it once keeps Mesa's
        // driver loaded for the process, so a second window does not load it again.
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("no OpenGL ES library: ") + SDL_GetError();
            return nullptr;
        }
    }
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.size.x, settings.size.y, flags);
    if (!window) {
        error = Failure("cannot open a window");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        error = Failure("cannot create an OpenGL ES 3.0 context");
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    // Text typed into the developer panel's field arrives as SDL text input.
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(window, context));
}

// The video system stays up for the rest of the process: shutting it down unloads Mesa's
// driver, and a later window would load it again for nothing.
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

bool Window::OffscreenRequested() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

bool Window::IsVisibleToPlayer() const {
    const char* driver = GetVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

const char* Window::GetVideoDriver() const { return SDL_GetCurrentVideoDriver(); }

WindowMetrics Window::GetMetrics() const {
    WindowMetrics metrics{};
    SDL_GetWindowSize(window_, &metrics.windowSize.x, &metrics.windowSize.y);
    SDL_GL_GetDrawableSize(window_, &metrics.drawableSize.x, &metrics.drawableSize.y);
    return metrics;
}

WindowEvents Window::PollEvents() {
    WindowEvents out;
    const WindowMetrics metrics = GetMetrics();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT)
            Summarise(event, out);
        else
            SdlInputBridge::Handle(event, metrics);
    }
    return out;
}

void Window::Summarise(const SDL_Event& event, WindowEvents& out) const {
    if (event.type == SDL_QUIT) {
        out.closeRequested = true;
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.closeRequested = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
        case SDL_WINDOWEVENT_EXPOSED: out.exposed = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: out.focusLost = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: out.focusGained = true; break;
        default: break;
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
    ++presents_;
}

// The offscreen driver swaps at once whatever the swap interval says.
bool Window::PresentWaitsForDisplay() const { return IsVisibleToPlayer() && SDL_GL_GetSwapInterval() != 0; }

int Window::DisplayRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

// On a display SDL sleeps in the system's own wait. The offscreen and dummy drivers have none,
// and SDL's stand-in looks every millisecond: a fifth of a core for a game nobody plays, so
// here they are looked at once a display frame instead.
void Window::WaitForEvent(int timeoutMs) {
    if (IsVisibleToPlayer()) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return;
    }
    constexpr int kLookEveryMs = 16;
    for (int waited = 0; waited < timeoutMs; waited += kLookEveryMs) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        SDL_Delay(kLookEveryMs);
    }
}

}  // namespace engine
