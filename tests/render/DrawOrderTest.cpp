#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/ScreenCapture.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "Scripts/Framework/CutoutMaskUI.h"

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
    glm::u8vec4 Centre() { return Render().AtScreenPoint(32, 32); }
    engine::CapturedImage Render() {
        renderer->Render(scene, 0.0);
        return engine::ScreenCapture::Read();
    }
    // A canvas whose units are the 64 x 64 screen's pixels.
    engine::GameObject& Canvas() {
        auto& go = scene.CreateGameObject("Canvas");
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Canvas>().referenceResolution = {64.0f, 64.0f};
        return go;
    }
    // An element of `size` at the canvas's centre; no size stretches it over the whole screen.
    template <typename ImageKind = engine::Image>
    ImageKind& Element(engine::GameObject& parent, glm::vec2 size = {}) {
        auto& go = parent.CreateChild("Element");
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.sizeDelta = size;
        if (size == glm::vec2(0.0f)) rect.anchorMin = {0.0f, 0.0f}, rect.anchorMax = {1.0f, 1.0f};
        return go.AddComponent<ImageKind>();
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

// A mask marks the stencil without showing; the dark overlay cut by it then covers the screen
// everywhere except the mask's square, where the backdrop shows through.
TEST_F(DrawOrderTest, ACutoutOverlayLeavesAHoleWhereTheMaskMarkedTheStencil) {
    auto& canvas = Canvas();
    auto& mask = Element(canvas, {20.0f, 20.0f});
    mask.material = std::make_shared<engine::Material>("Mask", engine::ShaderKind::UI);
    mask.material->SetStencil({engine::StencilState::kAlways, 1, true, false});
    Element<tavimo::CutoutMaskUI>(canvas).SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    const engine::CapturedImage image = Render();
    EXPECT_LT(image.AtScreenPoint(32, 32).g, 60) << "the hole shows the backdrop, not the overlay or the mask";
    EXPECT_LT(image.AtScreenPoint(24, 40).g, 60) << "the hole covers the whole mask";
    EXPECT_GT(image.AtScreenPoint(4, 4).g, 200) << "outside the mask the overlay draws";
    EXPECT_GT(image.AtScreenPoint(32, 50).g, 200);
}

// A 2 x 2 texture (red, green over blue, white: rows top down) stretched over the screen.
TEST_F(DrawOrderTest, AnImageWithATextureShowsItTintedByItsColour) {
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto& image = Element(Canvas());
    image.texture = std::make_shared<engine::Texture2D>(2, 2, pixels);
    const engine::CapturedImage shown = Render();
    // Filtering blends a little towards the neighbours even at a texel's middle.
    const auto near = [&](int x, int y, glm::ivec3 expected) {
        const glm::ivec3 got(glm::ivec4(shown.AtScreenPoint(x, y)));
        return glm::all(glm::lessThanEqual(glm::abs(got - expected), glm::ivec3(16)));
    };
    EXPECT_TRUE(near(16, 48, {255, 0, 0})) << "top left";
    EXPECT_TRUE(near(48, 48, {0, 255, 0})) << "top right";
    EXPECT_TRUE(near(16, 16, {0, 0, 255})) << "bottom left";
    EXPECT_TRUE(near(48, 16, {255, 255, 255})) << "bottom right";
    image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_LT(Render().AtScreenPoint(48, 16).r, 60) << "a see-through tint hides it";
}

// An unlit surface with a top colour fades from its own colour at its bottom to that one at
// its top.
TEST_F(DrawOrderTest, AnUnlitSurfaceFadesFromItsColourToItsTopColour) {
    auto material = Look({0.0f, 0.0f, 1.0f, 1.0f});
    material->SetColor("_TopColor", {1.0f, 0.0f, 0.0f, 1.0f});
    Square(0.0f, material);
    const engine::CapturedImage image = Render();
    const glm::u8vec4 low = image.AtScreenPoint(32, 26);
    const glm::u8vec4 high = image.AtScreenPoint(32, 38);
    EXPECT_GT(low.b, 150);
    EXPECT_LT(low.r, 100);
    EXPECT_GT(high.r, 150);
    EXPECT_LT(high.b, 100);
}

// A lit surface shows the light's glint where it mirrors the light towards the camera (here
// near the screen's top left corner) unless its material turns its highlight down.
TEST_F(DrawOrderTest, ALitSurfaceGlintsUnlessItsMaterialMakesItMatte) {
    auto material = Look({0.3f, 0.3f, 0.3f, 1.0f}, engine::ShaderKind::Lit);
    Square(0.0f, material).GetTransform().SetLocalScale(glm::vec3(30.0f));
    const int shiny = Render().AtScreenPoint(6, 58).r;
    material->SetColor("_SpecColor", {0.0f, 0.0f, 0.0f, 1.0f});
    const int matte = Render().AtScreenPoint(6, 58).r;
    EXPECT_GT(shiny, matte + 60);
}

// Between two physics steps a burst riding on a moving body is drawn with the body, part of
// the way from where the step began: at a fraction of 0 it is a step's travel behind.
TEST_F(DrawOrderTest, ABurstOnAMovingBodyIsDrawnWhereTheBodyIsDrawn) {
    scene.Find("Camera")->GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
    engine::PhysicsWorld2D physics(scene);
    engine::FrameLoop loop(scene);
    loop.onPhysicsStep = [&physics](float dt) { physics.Step(dt); };
    auto& body = scene.CreateGameObject("Body");
    auto& rigidbody = body.AddComponent<engine::Rigidbody2D>();
    rigidbody.gravityScale = 0.0f;
    body.AddComponent<engine::CircleCollider2D>().radius = 0.1f;
    auto& burst = body.CreateChild("Burst").AddComponent<engine::ParticleSystem>();
    burst.burstCount = 1;
    burst.startSpeed = 0.0f;
    burst.gravityModifier = 0.0f;
    burst.startLifetime = 10.0f;
    burst.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    loop.Tick(0.02f);
    rigidbody.SetVelocity({20.0f, 0.0f});
    burst.Play();
    loop.Tick(0.02f);
    // The mean column of the red pixels.
    const auto redColumn = [&](float fraction) {
        renderer->Render(scene, engine::Time::timeAsDouble, fraction);
        const engine::CapturedImage image = engine::ScreenCapture::Read();
        float sum = 0.0f;
        int count = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (image.AtScreenPoint(x, y).r > 120) sum += static_cast<float>(x), ++count;
        return count > 0 ? sum / static_cast<float>(count) : -100.0f;
    };
    const float stepTravel = 20.0f * 0.02f * 64.0f / (2.0f * 3.0f * std::tan(glm::radians(30.0f)));
    const float end = redColumn(1.0f);
    const float start = redColumn(0.0f);
    EXPECT_GT(end, 0.0f) << "the burst is on screen";
    EXPECT_NEAR(end - start, stepTravel, 1.5f);
}

}  // namespace
