#include "app/web/AudioUnlock.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace tavimo {
namespace {

// SDL keeps its audio context on Module.SDL2.
EM_JS(void, TavimoResumeAudioContext, (), {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!context) return;
    var report = function() { console.log("tavimo: audio " + context.state); };
    context.addEventListener("statechange", report);
    if (context.state === "suspended") context.resume();
    report();
});

template <class Event>
EM_BOOL OnGesture(int, const Event*, void*) {
    AudioUnlock::OnFirstGesture();
    return EM_FALSE;  // the game's own handlers still get the event
}

}  // namespace

// On the document, not the canvas: SDL's own handlers sit on the canvas, and taking ours
// away again must leave theirs in place.
void AudioUnlock::WaitForFirstGesture() {
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, &OnGesture<EmscriptenTouchEvent>);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, &OnGesture<EmscriptenMouseEvent>);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, &OnGesture<EmscriptenKeyboardEvent>);
}

void AudioUnlock::OnFirstGesture() {
    StopWaiting();
    TavimoResumeAudioContext();
}

void AudioUnlock::StopWaiting() {
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
}

}  // namespace tavimo
