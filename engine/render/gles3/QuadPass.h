#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/render/SpriteLook.h"
#include "engine/render/gles3/DrawStats.h"
#include "engine/render/gles3/Gl.h"
#include "engine/render/gles3/MeshPass.h"
#include "engine/render/gles3/ShaderProgram.h"
#include "engine/render/gles3/StreamBuffer.h"

namespace engine::gles3 {

// One flat shape in the world: a sprite, or a particle.
struct Quad {
    glm::vec3 center{0.0f};
    glm::vec3 axisX{1.0f, 0.0f, 0.0f};  // half of it reaches from the centre to the right edge
    glm::vec3 axisY{0.0f, 1.0f, 0.0f};
    Color color;
    SpriteLook look;
    float depth = 0.0f;  // along the camera's view, for the back-to-front order
    int sequence = 0;    // order of adding: ties in depth keep it
};

// Sprites and particles, all in one instanced draw, farthest first so that see-through
// edges blend over what is behind them. Depth is tested, not written.
class QuadPass {
public:
    // Made from Shaders::kQuadVertex and kQuadFragment.
    static std::unique_ptr<ShaderProgram> MakeProgram();

    // `program` comes from MakeProgram and outlives the pass. The passes over and under the
    // interface share one: each program costs a compile and a link at start-up, on Mesa's
    // software renderer about 5 ms without its shader cache.
    explicit QuadPass(const ShaderProgram& program);
    ~QuadPass();
    QuadPass(const QuadPass&) = delete;
    QuadPass& operator=(const QuadPass&) = delete;

    void Begin() { quads_.clear(); }
    void Add(Quad quad) {
        quad.sequence = static_cast<int>(quads_.size());
        quads_.push_back(quad);
    }
    void Draw(const ViewSetup& view, DrawStats& stats);

private:
    struct Instance {
        glm::vec3 center;
        glm::vec3 axisX;
        glm::vec3 axisY;
        glm::vec4 color;
        glm::vec4 shape;
    };
    void Upload();

    const ShaderProgram& program_;
    GLint viewProjection_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    StreamBuffer instances_;
    std::vector<Quad> quads_;
    std::vector<Instance> staging_;
};

}  // namespace engine::gles3
