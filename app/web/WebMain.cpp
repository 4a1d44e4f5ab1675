#include <emscripten/emscripten.h>

#include "app/web/PageApi.h"
#include "app/web/WebGame.h"

// The page's game lives as long as the page: main returns at once and the browser calls
// the frame function at every animation frame from then on.
int main() {
    static tavimo::WebGame game;
    if (!game.Start()) return 1;
    tavimo::PageApi::Attach(game);
    emscripten_set_main_loop_arg([](void* g) { static_cast<tavimo::WebGame*>(g)->Frame(); }, &game, 0, false);
    return 0;
}
