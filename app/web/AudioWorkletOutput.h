#pragma once

namespace tavimo {

// SDL plays the mixer through a ScriptProcessorNode, which browsers have deprecated and run
// on the main thread's schedule. Where the page may load an audio worklet (a secure
// context: https or localhost), the sound moves to a small worklet of our own
// (web/audio-output.js) fed with the same blocks SDL's node would have played; elsewhere,
// plain http on a local network for instance, SDL's node stays. The page logs which one
// plays ("tavimo: audio output AudioWorklet" or "… ScriptProcessorNode (…)").
class AudioWorkletOutput {
public:
    // After the sound device is open: prepares the worklet and switches to it at the first
    // block SDL's node plays, once the player's first gesture has started the audio.
    static void PreferWorklet();
};

}  // namespace tavimo
