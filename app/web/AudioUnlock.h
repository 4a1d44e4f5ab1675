#pragma once

namespace tavimo {

// A browser keeps a page's audio context suspended until the player touches the page, and
// lets it start only from inside the handler of such a gesture: the end of a touch (not
// its start), a mouse press, a key. The window app opens its sound device at start-up as
// on the desktop; this resumes that device's context from the first such handler. Until
// then the game plays on in silence. The page logs the context's state whenever it
// changes ("tavimo: audio running").
class AudioUnlock {
public:
    static void WaitForFirstGesture();
    // From inside the gesture's handler: resumes the context and stops listening.
    static void OnFirstGesture();

private:
    static void StopWaiting();
};

}  // namespace tavimo
