/*
 * Checks how EnvironmentManager picks a backdrop material for the current level and scales the
 * backdrop to fill the camera's view. The fixture builds a small scene by hand: progress data, the
 * manager, a backdrop object as its container and a mesh renderer below that. Tests set the level
 * index in the data and call SetUp, or pass camera values straight to FitToCamera, then read the
 * result from the renderer's shared material or the container's scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/Platform/EnvironmentManager.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/GameFixture.h"

namespace tavimo {

// Reaches the backdrop sizing, which waits for the camera to call it.
struct EnvironmentManagerTestPeer {
    static void FitToCamera(EnvironmentManager& env, float distance, float fovDegrees, float aspect) {
        env.FitToCamera(distance, fovDegrees, aspect);
    }
};

namespace {

class EnvironmentManagerTest : public test::GameFixture {
protected:
    // The renderer sits on a child of ContainerGo, so a look only shows up in these tests if SetUp
    // searches below the container. Three materials are enough for the level index to wrap.
    EnvironmentManagerTest() {
        data = &scene->CreateGameObject("LocalData").AddComponent<LocalDataManager>();
        engine::GameObject& go = scene->CreateGameObject("Env");
        env = &go.AddComponent<EnvironmentManager>();
        engine::GameObject& backdrop = go.CreateChild("Backdrop");
        env->ContainerGo = &backdrop;
        renderer = &backdrop.CreateChild("Mesh").AddComponent<engine::MeshRenderer>();
        for (const char* name : {"Look0", "Look1", "Look2"}) env->EnvMats.push_back(std::make_shared<engine::Material>(name));
    }
    LocalDataManager* data = nullptr;
    EnvironmentManager* env = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(EnvironmentManagerTest, TheLookFollowsTheLevelIndex) {
    struct Case {
        std::int32_t levelIdx;
        const char* look;
    };
    // From -1 upwards the expected look is (index + 1) % 3: level 1 gives Look2 and level 2 wraps
    // to Look0. Level -3 would give a negative remainder, and Look0 is expected there too.
    for (const Case& c : {Case{-3, "Look0"}, Case{-1, "Look0"}, Case{0, "Look1"}, Case{1, "Look2"}, Case{2, "Look0"}}) {
        data->SetCurLevelIdx(c.levelIdx);
        env->SetUp();
        ASSERT_NE(renderer->GetSharedMaterial(), nullptr);
        EXPECT_EQ(renderer->GetSharedMaterial()->GetName(), c.look) << "level " << c.levelIdx;
    }
}

TEST_F(EnvironmentManagerTest, WithoutACameraTheBackdropKeepsItsSize) {
    env->ContainerGo->GetTransform().SetLocalScale(glm::vec3(3.0f));
    env->SetUp();
    EXPECT_EQ(env->ContainerGo->GetTransform().GetLocalScale(), glm::vec3(3.0f));
}

TEST_F(EnvironmentManagerTest, TheBackdropCoversTheView) {
    struct Case {
        float aspect;
        float widthFactor;
    };
    // Half of the 60 degree field of view, in radians, gives the tangent: 10 * 2.4 * 0.577 is
    // about 13.86. An aspect of 1 or less keeps that scale, while an aspect of 2 doubles it to
    // about 27.71.
    const float portrait = 10.0f * 2.4f * std::tan(30.0f * 0.017453292f);
    for (const Case& c : {Case{9.0f / 16.0f, 1.0f}, Case{1.0f, 1.0f}, Case{2.0f, 2.0f}}) {
        EnvironmentManagerTestPeer::FitToCamera(*env, 10.0f, 60.0f, c.aspect);
        const glm::vec3 s = env->ContainerGo->GetTransform().GetLocalScale();
        EXPECT_NEAR(s.x, portrait * c.widthFactor, 1e-4f) << "aspect " << c.aspect;
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
    }
}

TEST_F(EnvironmentManagerTest, MissingSceneDataIsLeftAlone) {
    env->EnvMats.clear();
    env->SetUp();
    EXPECT_EQ(renderer->GetSharedMaterial(), nullptr);

    // Without its backdrop object the manager touches nothing, the old backdrop included.
    engine::GameObject& backdrop = *env->ContainerGo;
    backdrop.GetTransform().SetLocalScale(glm::vec3(3.0f));
    const auto kept = std::make_shared<engine::Material>("Kept");
    renderer->SetSharedMaterial(kept);
    env->EnvMats.push_back(std::make_shared<engine::Material>("Look0"));
    // This drops only the manager's reference. The object stays in the scene, so the local
    // reference taken above can still show that nothing changed.
    env->ContainerGo.Reset();
    EXPECT_NO_THROW(env->SetUp());
    EXPECT_NO_THROW(EnvironmentManagerTestPeer::FitToCamera(*env, 10.0f, 60.0f, 1.0f));
    EXPECT_EQ(renderer->GetSharedMaterial(), kept);
    EXPECT_EQ(backdrop.GetTransform().GetLocalScale(), glm::vec3(3.0f));
}

}  // namespace
}  // namespace tavimo
