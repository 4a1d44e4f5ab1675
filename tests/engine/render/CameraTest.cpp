/*
 * Checks the camera's mappings between world, viewport and screen, its rays and the choice of the
 * main camera. The tests place a camera in the current scene, project a point or cast a ray, and
 * compare the result with geometry worked out by hand or with the inverse mapping. Screen size is
 * shared static state that sets the aspect, so the fixture resets it around each test; the
 * expected centre (540, 960) relies on the default 1080 by 1920.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectVec.h"

using engine::Camera;
using engine::Screen;
using tavimo::test::VecNear;

namespace {

class CameraTest : public tavimo::test::EngineFixture {
protected:
    CameraTest() { Screen::Reset(); }
    ~CameraTest() override { Screen::Reset(); }

    Camera& AddCamera(const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f), const char* name = "Camera") {
        // Goes into whichever scene is current at the call, so a test that makes its own scene
        // must do so first.
        auto& go = engine::Scene::Current()->CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
};

// Subtracts the part of the offset that runs along the ray and measures what is left, which is
// right only for a unit direction. The line also extends behind the origin, so callers check the
// side separately.
float DistanceToLine(const glm::vec3& p, const engine::Ray& ray) {
    const glm::vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

}  // namespace

TEST_F(CameraTest, TheOriginSitsInTheMiddleOfTheScreenForACameraLookingAtIt) {
    Camera& cam = AddCamera({0, 0, -20});
    // The third component is the distance in front of the camera in world units, here 20.
    EXPECT_TRUE(VecNear(cam.WorldToScreenPoint({0, 0, 0}), {540, 960, 20}, 1e-3f));
    // Left-handed view: world right is screen right, world up is screen up.
    const glm::vec3 rightUp = cam.WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(rightUp.x, 540.0f);
    EXPECT_GT(rightUp.y, 960.0f);
}

TEST_F(CameraTest, TheCentreOfTheScreenLooksAlongTheCameraForward) {
    Camera& cam = AddCamera({3, 2, -15}, {10, -20, 5});
    const engine::Ray ray = cam.ScreenPointToRay({540, 960, 0});
    EXPECT_TRUE(VecNear(ray.direction, cam.GetTransform().Forward(), 1e-5f));
    // Rays start on the near plane, not at the camera itself.
    EXPECT_TRUE(VecNear(ray.origin, cam.GetTransform().GetPosition() + cam.GetTransform().Forward() * cam.nearClipPlane, 1e-4f));
}

TEST_F(CameraTest, AWorldPointAndItsScreenPointLieOnOneRay) {
    struct Case {
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 world;
    };
    const Case cases[] = {
        {{0, 0, -20}, {0, 0, 0}, {4, -7, 0}},
        {{0, 0, -20}, {0, 0, 0}, {-5.5f, 12, 3}},
        {{3, 2, -15}, {10, -20, 5}, {1, 1, 1}},
        {{-4, 8, -10}, {30, 15, 0}, {-2, 0, 6}},
    };
    for (const Case& c : cases) {
        engine::Scene own;  // current while it lives
        Camera& cam = AddCamera(c.position, c.euler);
        const glm::vec3 screen = cam.WorldToScreenPoint(c.world);
        const engine::Ray ray = cam.ScreenPointToRay(screen);
        EXPECT_LT(DistanceToLine(c.world, ray), 1e-3f);
        EXPECT_GT(glm::dot(c.world - ray.origin, ray.direction), 0.0f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
        // The screen point carries its depth in z, which is what lets the inverse recover one
        // point and not just a ray.
        EXPECT_TRUE(VecNear(cam.ScreenToWorldPoint(screen), c.world, 1e-3f));
    }
}

TEST_F(CameraTest, AspectAndVisibleWidthFollowTheScreen) {
    struct Case {
        int width, height;
        float aspect, widthAt20;  // view width 20 units in front, field of view 60°
    };
    // The vertical field of view is fixed, so the view is 2 * 20 * tan(30°) = 23.09 units high at
    // this distance and the width is that times the aspect: 23.09 * 0.5625 = 12.99.
    const Case cases[] = {{1080, 1920, 0.5625f, 12.99f}, {900, 2100, 0.4286f, 9.897f}, {1536, 2048, 0.75f, 17.32f}};
    Camera& cam = AddCamera({0, 0, -20});
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(cam.GetAspect(), c.aspect, 1e-4f);
        const float w = cam.ViewportToWorldPoint({1, 0.5f, 20}).x - cam.ViewportToWorldPoint({0, 0.5f, 20}).x;
        EXPECT_NEAR(w, c.widthAt20, 0.01f);
        // Half the visible width to the right of the centre must land on the right edge of the
        // screen.
        EXPECT_NEAR(cam.WorldToScreenPoint({w * 0.5f, 0, 0}).x, static_cast<float>(c.width), 0.05f);
    }
}

TEST_F(CameraTest, TheProjectionMatrixAgreesWithTheViewportMapping) {
    Camera& cam = AddCamera({0, 0, -20});
    const glm::vec3 world{3, -4, 2};
    // Subtracting the position can stand in for the view matrix only because this camera is not
    // rotated. The point then lies 2 + 20 = 22 units ahead, which is also the expected clip.w.
    const glm::vec4 clip = cam.GetProjectionMatrix() * glm::vec4(world - glm::vec3(0, 0, -20), 1.0f);
    const glm::vec3 viewport = cam.WorldToViewportPoint(world);
    // Clip coordinates run from -1 to 1 after the division by w, viewport ones from 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    EXPECT_NEAR(clip.w, viewport.z, 1e-5f);
}

TEST_F(CameraTest, MainPrefersAnEnabledMarkedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = AddCamera({0, 0, -20}, {}, "first");
    // An unmarked camera serves as main while no usable marked one exists.
    EXPECT_EQ(Camera::Main(), &first);

    Camera& marked = AddCamera({0, 0, -20}, {}, "marked");
    marked.isMain = true;
    EXPECT_EQ(Camera::Main(), &marked);

    marked.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    marked.SetEnabled(true);
    marked.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    // The marked camera is enabled again, but its object is still inactive, so no candidate
    // remains.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
