#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gles3/GlesRenderer.h"

namespace {

// Small scenes drawn offscreen with the renderer alone, to see how surfaces overlap.
class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = engine::Window::Open({"test", {64, 64}, false}, error);
        ASSERT_TRUE(window) << error;
        engine::Screen::SetSize(64, 64);
        engine::Time::Reset();
        renderer = std::make_unique<engine::gles3::GlesRenderer>(TAVIMO_FONT_DIR);
        auto& cam = scene.CreateGameObject("Camera");
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cam.AddComponent<engine::Camera>().isMain = true;
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        engine::Screen::Reset();
    }

    static engine::MaterialPtr Look(engine::Color color, engine::ShaderKind shader = engine::ShaderKind::Unlit) {
        auto material = std::make_shared<engine::Material>("Look", shader);
        material->SetColor(color);
        return material;
    }
    // A square mesh facing the camera at depth z.
    engine::MeshRenderer& Square(float z, const engine::MaterialPtr& material) {
        auto& go = scene.CreateGameObject("Square");
        go.GetTransform().SetPosition({0.0f, 0.0f, z});
        go.GetTransform().SetLocalScale(glm::vec3(4.0f));
        go.AddComponent<engine::MeshFilter>().sharedMesh = engine::Primitives::Quad();
        auto& renderer = go.AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(material);
        return renderer;
    }
    engine::SpriteRenderer& Sprite(float z, engine::Color color) {
        auto& go = scene.CreateGameObject("Sprite");
        go.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& sprite = go.AddComponent<engine::SpriteRenderer>();
        sprite.size = {4.0f, 4.0f};
        sprite.color = color;
        return sprite;
    }
    glm::u8vec4 Centre() {
        renderer->Render(scene, 0.0);
        return engine::ScreenCapture::Read().AtScreenPoint(32, 32);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::gles3::GlesRenderer> renderer;
    engine::Scene scene;
};

const engine::Color kHalfRed{1.0f, 0.0f, 0.0f, 0.5f};
const engine::Color kHalfBlue{0.0f, 0.0f, 1.0f, 0.5f};

// See-through surfaces blend farthest first, whatever order they were made in: the nearer
// colour is laid over the farther one and shows the more.
TEST_F(DrawOrderTest, SeeThroughMeshesBlendFarthestFirst) {
    Square(-1.0f, Look(kHalfBlue));
    Square(1.0f, Look(kHalfRed));
    const glm::u8vec4 pixel = Centre();
    EXPECT_GT(pixel.b, pixel.r + 40);
}

TEST_F(DrawOrderTest, SeeThroughSpritesBlendFarthestFirst) {
    Sprite(-1.0f, kHalfBlue);
    Sprite(1.0f, kHalfRed);
    const glm::u8vec4 pixel = Centre();
    EXPECT_GT(pixel.b, pixel.r + 40);
}

TEST_F(DrawOrderTest, AnOpaqueSurfaceHidesWhatIsBehindItAndASpriteBehindIt) {
    Square(-1.0f, Look({0.0f, 1.0f, 0.0f, 1.0f}));
    Square(1.0f, Look({1.0f, 0.0f, 0.0f, 1.0f}));
    Sprite(2.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    const glm::u8vec4 pixel = Centre();
    EXPECT_GT(pixel.g, 200);
    EXPECT_LT(pixel.r, 30);
    EXPECT_LT(pixel.b, 30);
}

// The stencil is cleared to 0 every frame: "equal to 1" passes nowhere, "not equal" everywhere.
TEST_F(DrawOrderTest, AMaterialsStencilComparisonDecidesWhereItDraws) {
    auto masked = Look({1.0f, 1.0f, 1.0f, 1.0f});
    masked->SetStencilComp(3);  // equal
    Square(0.0f, masked);
    EXPECT_LT(Centre().r, 100) << "hidden where the stencil is not 1";
    masked->SetStencilComp(6);  // not equal
    EXPECT_GT(Centre().r, 200);
}

}  // namespace
