/*
 * Starts each test with a new scene and loop on reset global time and dispatcher state, and
 * advances them in fixed frames.
 */
#include "tests/support/EngineFixture.h"

#include "engine/platform/MainThreadDispatcher.h"

namespace tavimo::test {

EngineFixture::EngineFixture() {
    engine::Time::Reset();
    engine::MainThreadDispatcher::Reset();
    scene = std::make_unique<engine::Scene>();
    loop = std::make_unique<engine::FrameLoop>(*scene);
}

EngineFixture::~EngineFixture() {
    // The loop was built on the scene, so it goes first.
    loop.reset();
    scene.reset();
    engine::MainThreadDispatcher::Reset();
    engine::Time::Reset();
}

void EngineFixture::Tick(int frames) {
    for (int i = 0; i < frames; ++i) loop->Tick(kFrame);
}

void EngineFixture::RunFor(double seconds) {
    // Stops at the first frame that reaches `end`, so it can overshoot by up to a frame.
    const double end = engine::Time::timeAsDouble + seconds;
    while (engine::Time::timeAsDouble < end) loop->Tick(kFrame);
}

}  // namespace tavimo::test
