#include <emscripten/emscripten.h>

#include "app/web/AudioWorkletOutput.h"
#include "app/web/PageApi.h"
#include "app/web/WebGame.h"

namespace {

// The reason is already on the console; the page tells the player in words.
EM_JS(void, TavimoReportStartFailure, (), {
    if (Module["onStartFailed"]) Module["onStartFailed"]();
});

}  // namespace

// The page's game lives as long as the page: main returns at once and the browser calls
// the frame function at every animation frame from then on.
int main() {
    static tavimo::WebGame game;
    if (!game.Start()) {
        TavimoReportStartFailure();
        return 1;
    }
    tavimo::AudioWorkletOutput::PreferWorklet();
    tavimo::PageApi::Attach(game);
    emscripten_set_main_loop_arg([](void* g) { static_cast<tavimo::WebGame*>(g)->Frame(); }, &game, 0, false);
    return 0;
}
