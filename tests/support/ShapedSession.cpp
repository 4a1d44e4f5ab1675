/*
 * Sets up a headless GameSession whose data folder and screen size come from the caller, runs it
 * for 0.2 seconds of fixed frames and hands over ownership.
 */
#include "tests/support/ShapedSession.h"

namespace tavimo::test {

std::unique_ptr<GameSession> StartShapedSession(TempDir& dir, glm::ivec2 size) {
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.Sub("data");
    options.screenWidth = size.x;
    options.screenHeight = size.y;
    auto session = std::make_unique<GameSession>(options);
    session->Start();
    for (int i = 0; i < 12; ++i) session->Step(1.0f / 60.0f);
    return session;
}

}  // namespace tavimo::test
