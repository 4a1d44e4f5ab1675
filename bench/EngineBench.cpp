// Frame-loop and copy costs of the engine core, with heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"

namespace {

using tavimo::bench::AllocationCounter;

// Components that do a little work each frame, as game components do.
struct Spinner : engine::Behaviour {
    float angle = 0.0f;
    void Update() override { angle += engine::Time::deltaTime; }
};
struct Drifter : engine::Behaviour {
    void Update() override {
        auto& t = GetTransform();
        t.SetLocalPosition(t.GetLocalPosition() + glm::vec3(0.0f, engine::Time::deltaTime, 0.0f));
    }
};
struct Watcher : engine::Behaviour {
    engine::Ref<engine::GameObject> watched;
    int seen = 0;
    void LateUpdate() override { seen += watched ? 1 : 0; }
};

void Populate(engine::GameObject& parent, int count) {
    for (int i = 0; i < count; ++i) {
        auto& go = parent.CreateChild("object " + std::to_string(i));
        go.AddComponent<Spinner>();
        go.AddComponent<Drifter>();
        go.AddComponent<Watcher>().watched = &parent;
    }
}

// 1,000 objects with 3 components each, in ten groups under a root.
void BM_TickSteadyScene(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    auto& root = scene.CreateGameObject("root");
    for (int g = 0; g < 10; ++g) Populate(root.CreateChild("group"), 100);
    for (int i = 0; i < 10; ++i) loop.Tick(1.0f / 60.0f);  // warm: Start has run, lists have grown

    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        loop.Tick(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_TickSteadyScene)->Unit(benchmark::kMicrosecond);

// A 200-object template: a root, 20 rows of 10 objects, each with 3 components.
void BM_Instantiate200(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::Template tpl("level");
    for (int r = 0; r < 19; ++r) Populate(tpl.Root().CreateChild("row"), 9);
    Populate(tpl.Root(), 9);
    for (auto _ : state) {
        engine::GameObject& copy = engine::Instantiate(tpl.Root());
        engine::Destroy(copy);
        scene.FlushDestroys();
    }
    state.counters["objects"] = 200;
}
BENCHMARK(BM_Instantiate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
