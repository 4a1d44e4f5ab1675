/*
 * Collected quads are sorted back to front, packed into an instance array and drawn by one call
 * over a shared unit square. The vertex array built in the constructor ties the square and the
 * instance buffer to the shader's inputs, so a frame has just the instance data to refill. Draw
 * belongs after the frame's Begin and Add calls, and it reorders the collected quads in place.
 */
#include "engine/render/gles3/QuadPass.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gles3/Shaders.h"

namespace engine::gles3 {
namespace {

// Two triangles forming a square that reaches 0.5 to each side of the origin, so an axis of length
// 2 spans 2 units, not 4.
const float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};

void InstanceAttribute(GLuint location, GLint size, std::size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    // Steps once per instance; location 0 keeps the default divisor of 0 and steps once per
    // corner.
    glVertexAttribDivisor(location, 1);
}

}  // namespace

std::unique_ptr<ShaderProgram> QuadPass::MakeProgram() {
    return std::make_unique<ShaderProgram>("quad", Shaders::kQuadVertex, Shaders::kQuadFragment.c_str());
}

QuadPass::QuadPass(const ShaderProgram& program) : program_(program), viewProjection_(program_.Uniform("uViewProjection")) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer has to be bound after the corners are described and before these five attributes are.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.Id());
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    InstanceAttribute(1, 3, offsetof(Instance, center), stride);
    InstanceAttribute(2, 3, offsetof(Instance, axisX), stride);
    InstanceAttribute(3, 3, offsetof(Instance, axisY), stride);
    InstanceAttribute(4, 4, offsetof(Instance, color), stride);
    InstanceAttribute(5, 4, offsetof(Instance, shape), stride);
    glBindVertexArray(0);
}

QuadPass::~QuadPass() {
    glDeleteBuffers(1, &corners_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadPass::Upload() {
    // std::sort with the adding order as tie-break: stable_sort would take a buffer every frame.
    std::sort(quads_.begin(), quads_.end(),
              [](const Quad& a, const Quad& b) { return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence; });
    staging_.clear();
    for (const Quad& q : quads_) {
        const glm::vec4 color(q.color.r * q.look.tint.r, q.color.g * q.look.tint.g, q.color.b * q.look.tint.b, q.color.a * q.look.tint.a);
        // The layout kQuadFragment reads: x the kind, y the radius as a fraction of the shorter
        // side, z and w the full side lengths. A 2 × 1 quad with radius 0.25 gets corners of 0.25
        // units.
        const glm::vec4 shape(static_cast<float>(ShapeKind(q.look.shape)),
                              q.look.cornerRadius, glm::length(q.axisX), glm::length(q.axisY));
        staging_.push_back({q.center, q.axisX, q.axisY, color, shape});
    }
    instances_.Upload(staging_.data(), staging_.size() * sizeof(Instance));
}

void QuadPass::Draw(const ViewSetup& view, DrawStats& stats) {
    if (quads_.empty()) return;
    Upload();
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(staging_.size()));
    // glClear obeys the depth mask too: left off, the next depth clear would do nothing.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.quads += static_cast<int>(staging_.size());
}

}  // namespace engine::gles3
