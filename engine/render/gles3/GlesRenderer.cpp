/*
 * Draws one frame by sorting the scene's active components into batches and handing these to
 * passes. Render clears the framebuffer, gathers components, and with a main camera lets Collect
 * fill the mesh, quad and overlay passes before they draw. The interface is painted into its own
 * list and drawn even without a camera. The Add methods share the frame's step fraction, which
 * shifts moving bodies to their interpolated pose without changing the scene.
 */
#include "engine/render/gles3/GlesRenderer.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/InterpolatedPose.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gles3/MeshCache.h"
#include "engine/render/gles3/MeshPass.h"
#include "engine/render/gles3/QuadPass.h"
#include "engine/render/gles3/UiPass.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gles3 {
namespace {

// What shows where nothing is drawn: the backdrop's darkest tone.
const Color kClear{0.10f, 0.12f, 0.19f, 1.0f};

// The view matrix moves the world by the negated camera position first and then undoes the
// camera's rotation; swapping the two would turn the world about its own origin instead of the
// camera.
ViewSetup MakeView(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    const glm::mat4 view = glm::mat4_cast(glm::inverse(t.GetRotation())) * glm::translate(glm::mat4(1.0f), -t.GetPosition());
    return {camera.GetProjectionMatrix() * view, t.GetPosition(), t.Forward()};
}

// Distance along the view direction, not straight-line distance: for a camera at z = -10 facing
// +z, a point at z = 2 has depth 12 whatever its x and y.
float Depth(const ViewSetup& view, const glm::vec3& p) { return glm::dot(p - view.cameraPosition, view.cameraForward); }

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

GlesRenderer::GlesRenderer(const std::string& fontFolder) : GlesRenderer(FontAtlas::Load(fontFolder)) {}

// Members initialise in the order the class declares them, so the atlas and the quad program exist
// before the objects built from references to them. Holding the atlas on the heap gives those
// references a fixed address.
GlesRenderer::GlesRenderer(FontAtlas atlas)
    : atlas_(std::make_unique<FontAtlas>(std::move(atlas))),
      meshes_(std::make_unique<MeshCache>()),
      meshPass_(std::make_unique<MeshPass>()),
      quadProgram_(QuadPass::MakeProgram()),
      quadPass_(std::make_unique<QuadPass>(*quadProgram_)),
      overlayPass_(std::make_unique<QuadPass>(*quadProgram_)),
      uiPass_(std::make_unique<UiPass>(*atlas_)),
      painter_(std::make_unique<CanvasPainter>(*atlas_)),
      uiList_(std::make_unique<UiDrawList>()) {}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
GlesRenderer::~GlesRenderer() = default;

void GlesRenderer::Render(const Scene& scene, double now, float stepFraction) {
    stats_ = {};
    // Must be set before Collect, since the Add methods read it for their pose corrections.
    stepFraction_ = stepFraction;
    const int width = Screen::GetWidth();
    const int height = Screen::GetHeight();
    glViewport(0, 0, width, height);
    glClearColor(kClear.r, kClear.g, kClear.b, kClear.a);
    glClearStencil(0);
    // glClear obeys the depth write mask, so a pass that left depth writes off would otherwise
    // keep the last frame's depth buffer.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    components_.clear();
    scene.CollectActiveComponents(components_);
    const Camera* camera = Camera::Main();
    const ViewSetup view = camera ? MakeView(*camera) : ViewSetup{};
    if (camera) {
        // The passes are refilled only here, which is why their draws, the overlay's included,
        // also depend on having a camera.
        Collect(view, now);
        meshPass_->Draw(view, stats_);
        quadPass_->Draw(view, stats_);
    }
    uiList_->Clear();
    painter_->Paint(scene, now, *uiList_);
    uiPass_->Draw(*uiList_, width, height, stats_);
    if (camera) overlayPass_->Draw(view, stats_);
}

void GlesRenderer::Collect(const ViewSetup& view, double now) {
    meshPass_->Begin();
    quadPass_->Begin();
    overlayPass_->Begin();
    for (Component* component : components_) {
        // Components of other types fall through undrawn. A ParticleSystemRenderer is one of them:
        // the particles are drawn from the ParticleSystem itself.
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component)) {
            if (mesh->IsEnabled()) AddMesh(*mesh, view);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component)) {
            if (sprite->IsEnabled()) AddSprite(*sprite, view);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component)) {
            if (particles->IsEnabled()) AddParticles(*particles, view, now);
        }
    }
}

void GlesRenderer::AddMesh(const MeshRenderer& renderer, const ViewSetup& view) {
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    // An empty mesh is dropped before the cache is asked for a GPU copy.
    if (!filter || !filter->sharedMesh || filter->sharedMesh->vertices.empty()) return;
    const GpuMesh& gpu = meshes_->Get(filter->sharedMesh);
    const Transform& t = renderer.GetTransform();
    // The correction works in world space, so it multiplies from the left, after the object's own
    // matrix.
    const glm::mat4 model = InterpolatedPose::Correction(renderer.GetGameObject(), stepFraction_) * t.GetLocalToWorldMatrix();
    const float depth = Depth(view, t.GetPosition());
    for (int s = 0; s < gpu.GetSubMeshCount(); ++s) {
        // With 2 materials and 3 sub-meshes, the last index is min(2, 1) = 1. The empty check
        // comes first because size() - 1 would wrap around on an empty list; the pass then gets a
        // null material.
        const auto& materials = renderer.sharedMaterials;
        // Sub-meshes past the material list take the last material, as a renderer does.
        const Material* material = materials.empty() ? nullptr : materials[std::min<size_t>(static_cast<size_t>(s), materials.size() - 1)].get();
        meshPass_->Add(gpu, s, material, model, depth);
    }
}

void GlesRenderer::AddSprite(const SpriteRenderer& sprite, const ViewSetup& view) {
    const Transform& t = sprite.GetTransform();
    const glm::vec3 scale = t.GetLossyScale();
    const glm::mat4 correction = InterpolatedPose::Correction(sprite.GetGameObject(), stepFraction_);
    Quad quad;
    // The centre takes the correction's translation through w = 1, while the axes below use only
    // its 3x3 part, as they are directions. Each axis spans the full side: a width of 2 at scale
    // 1.5 gives an axisX of length 3.
    quad.center = glm::vec3(correction * glm::vec4(t.GetPosition(), 1.0f));
    quad.axisX = glm::mat3(correction) * (t.Right() * (sprite.size.x * scale.x));
    quad.axisY = glm::mat3(correction) * (t.Up() * (sprite.size.y * scale.y));
    const MaterialPtr material = sprite.GetSharedMaterial();
    // A material without a main colour yields white, which leaves the sprite's colour unchanged.
    quad.color = material ? Times(sprite.color, material->GetColor()) : sprite.color;
    quad.look = SpriteLibrary::Find(sprite.sprite);
    quad.depth = Depth(view, quad.center);
    quadPass_->Add(quad);
}

void GlesRenderer::AddParticles(const ParticleSystem& system, const ViewSetup& view, double now) {
    QuadPass& pass = system.drawOverInterface ? *overlayPass_ : *quadPass_;
    const glm::vec3 origin = system.GetTransform().GetPosition();
    // A burst that rides on a moving body is drawn where the body is drawn. Only the drawing
    // moves: the particles' own paths (and the hash of their origin) stay the simulated ones.
    const glm::mat4 correction = InterpolatedPose::Correction(system.GetGameObject(), stepFraction_);
    // Only the displacement of the origin is kept, so a body's interpolated rotation does not
    // swing the burst around.
    const glm::vec3 shift = glm::vec3(correction * glm::vec4(origin, 1.0f)) - origin;
    static const SpriteLook kDot{SpriteShape::Ellipse, 0.5f, Color::White()};
    ParticleSimulation::ForEachParticle(system, origin, now, [&](const Particle& p) {
        Quad quad;
        quad.center = p.position + shift;
        // The axes are fixed to world x and y, so particles turn neither with their object nor
        // towards the camera.
        quad.axisX = {p.size, 0.0f, 0.0f};
        quad.axisY = {0.0f, p.size, 0.0f};
        quad.color = p.color;
        quad.look = kDot;
        quad.depth = Depth(view, p.position);
        pass.Add(quad);
    });
}

}  // namespace engine::gles3
