#pragma once
#include "engine/audio/SdlAudioOutput.h"

namespace tavimo {

// Sound in a browser, which keeps audio silent until the player touches the page: the
// device is opened inside the handler of the first lifted touch, click or key press, where
// the browser lets it run at once (opened earlier it would stay suspended). Until then the game plays
// on the null mixer, as on a machine without sound. The page logs the audio context's
// state ("tavimo: audio running") whenever it changes.
class WebAudio {
public:
    WebAudio() = default;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void WaitForFirstGesture();
    // Once a frame: pauses with the game (a hidden page) and passes volume changes on.
    void Follow(bool gamePaused);
    // Called from inside the gesture's event handler; later gestures do nothing.
    void OpenOnGesture();

private:
    void StopWaiting();

    engine::SdlAudioOutput output_;
    bool waiting_ = false;
    bool paused_ = false;
};

}  // namespace tavimo
