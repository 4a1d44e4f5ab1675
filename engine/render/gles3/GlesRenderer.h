#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gles3/DrawStats.h"

namespace engine {
class Camera;
class Component;
class FontAtlas;
class CanvasPainter;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;
class UiDrawList;
}  // namespace engine

namespace engine::gles3 {

class MeshCache;
class MeshPass;
class QuadPass;
class ShaderProgram;
class UiPass;
struct ViewSetup;

// Draws a scene with the current GLES 3.0 context into the framebuffer, at the Screen's
// size: the meshes as seen by the main camera, then sprites and particles, then the
// interface, then the particles meant to fall over it. Everything it keeps (groups, buffers, lists) is reused from frame to frame.
class GlesRenderer {
public:
    // Needs a current context; reads the interface fonts from `fontFolder` (throws naming
    // the file when one is missing).
    explicit GlesRenderer(const std::string& fontFolder);
    // The same with the fonts already baked (which needs no context, so it can be done while
    // the window opens).
    explicit GlesRenderer(FontAtlas atlas);
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // `stepFraction`: how far the frame lies between the last physics step and the next, for
    // moving bodies drawn part of the way (1: where the last step left them).
    void Render(const Scene& scene, double now, float stepFraction = 1.0f);
    const DrawStats& GetStats() const { return stats_; }

private:
    void Collect(const ViewSetup& view, double now);
    void AddMesh(const MeshRenderer& renderer, const ViewSetup& view);
    void AddSprite(const SpriteRenderer& sprite, const ViewSetup& view);
    void AddParticles(const ParticleSystem& system, const ViewSetup& view, double now);

    std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<ShaderProgram> quadProgram_;  // before the passes that use it
    std::unique_ptr<QuadPass> quadPass_;
    std::unique_ptr<QuadPass> overlayPass_;
    std::unique_ptr<UiPass> uiPass_;
    std::unique_ptr<CanvasPainter> painter_;
    std::unique_ptr<UiDrawList> uiList_;
    std::vector<Component*> components_;
    DrawStats stats_;
    float stepFraction_ = 1.0f;
};

}  // namespace engine::gles3
