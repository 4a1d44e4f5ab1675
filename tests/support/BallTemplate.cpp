/*
 * Assembles a minimal ball in code on an object the caller supplies, so a test needs no template
 * file to get one.
 */
#include "tests/support/BallTemplate.h"

#include "Scripts/Game/Ball/Ball.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"

namespace tavimo::test {

void BuildTestBall(engine::GameObject& root) {
    root.AddComponent<engine::Rigidbody2D>();
    root.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
    root.AddComponent<Ball>();
    root.CreateChild("Mesh").AddComponent<engine::MeshRenderer>();
}

}  // namespace tavimo::test
