#include "app/web/WebAudio.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace tavimo {
namespace {

// SDL keeps its audio context on Module.SDL2; its state changes are the page's to see.
EM_JS(void, TavimoWatchAudioContext, (), {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!context) return;
    var report = function() { console.log("tavimo: audio " + context.state); };
    context.addEventListener("statechange", report);
    report();
});

template <class Event>
EM_BOOL OnGesture(int, const Event*, void* self) {
    static_cast<WebAudio*>(self)->OpenOnGesture();
    return EM_FALSE;  // the game's own handlers still get the event
}

}  // namespace

// The events a browser counts as the player's consent to sound: the end of a touch (not
// its start), a mouse press, a key. On the document, not the canvas: SDL's own handlers
// sit on the canvas, and taking ours away again must leave theirs in place.
void WebAudio::WaitForFirstGesture() {
    waiting_ = true;
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &OnGesture<EmscriptenTouchEvent>);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &OnGesture<EmscriptenMouseEvent>);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &OnGesture<EmscriptenKeyboardEvent>);
}

void WebAudio::Follow(bool gamePaused) {
    if (gamePaused != paused_) output_.SetPaused(gamePaused);
    paused_ = gamePaused;
    output_.Update();
}

void WebAudio::OpenOnGesture() {
    if (!waiting_) return;
    StopWaiting();
    if (output_.Open()) TavimoWatchAudioContext();
}

void WebAudio::StopWaiting() {
    waiting_ = false;
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
}

}  // namespace tavimo
