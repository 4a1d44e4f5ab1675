/*
 * Builds the balls, boxes and tracks the physics tests share, steps their world from the frame
 * loop, and gathers contact events from the listening objects in one log.
 */
#include "tests/engine/physics2d/Physics2DFixture.h"

#include <algorithm>
#include <cmath>

namespace tavimo::test {

Physics2DFixture::Physics2DFixture() {
    loop->onPhysicsStep = [this](float dt) { world.Step(dt); };
}

engine::GameObject& Physics2DFixture::MakeBall(glm::vec2 at, const std::string& name) {
    auto& go = scene->CreateGameObject(name);
    go.GetTransform().SetPosition(glm::vec3(at, 0.0f));
    go.AddComponent<engine::Rigidbody2D>().continuousCollision = true;
    go.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
    return go;
}

engine::GameObject& Physics2DFixture::MakeTrack(std::vector<glm::vec2> points, const std::string& name) {
    auto& go = scene->CreateGameObject(name);
    go.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
    return go;
}

// `at` is the centre and `size` the full extent. Without a Rigidbody2D the box stays static.
engine::GameObject& Physics2DFixture::MakeBox(glm::vec2 at, glm::vec2 size, const std::string& name, bool trigger) {
    auto& go = scene->CreateGameObject(name);
    go.GetTransform().SetPosition(glm::vec3(at, 0.0f));
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    return go;
}

ContactLog& Physics2DFixture::Listen(engine::GameObject& go) {
    auto& listener = go.AddComponent<ContactLog>();
    listener.log = &log;
    return listener;
}

glm::vec2 Physics2DFixture::PositionOf(engine::GameObject& go) {
    const glm::vec3 p = go.GetTransform().GetPosition();
    return {p.x, p.y};
}

std::vector<glm::vec2> Physics2DFixture::Funnel(float segment, bool leftToRight) {
    // Each side of the V is √18 ≈ 4.24 long. A `segment` of 0.5 gives 8 cuts a side, so 17 points,
    // with point 8 exactly at the bottom. `segment` must be above zero; a very long one still
    // leaves one cut.
    const int cuts = std::max(1, static_cast<int>(std::round(std::sqrt(18.0f) / segment)));
    std::vector<glm::vec2> points;
    for (int i = 0; i <= 2 * cuts; ++i) {
        const float x = -3.0f + 3.0f * static_cast<float>(i) / static_cast<float>(cuts);
        points.emplace_back(x, std::abs(x));
    }
    if (!leftToRight) std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace tavimo::test
