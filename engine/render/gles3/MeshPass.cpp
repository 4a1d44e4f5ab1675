/*
 * Collects the mesh renderers of a frame and draws them with one program and one instance buffer.
 * A frame runs Begin, then Add for each sub-mesh to show, then Draw. Add files a model matrix
 * under its group through index_, which holds positions in groups_; Upload packs the matrices of
 * the groups end to end and notes where each starts; DrawGroups picks the opaque or see-through
 * groups and DrawGroup sets their uniforms and stencil. Keys are raw pointers, so the meshes and
 * materials added must live until Draw returns.
 */
#include "engine/render/gles3/MeshPass.h"

#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gles3/Shaders.h"
#include "engine/render/gles3/Stencil.h"

namespace engine::gles3 {
namespace {

// Light from the upper left, in front of the board: the balls' highlight sits top left.
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.45f, 0.65f, -1.0f));

// A new level brings new meshes and materials; once the table has grown this far the
// groups of the old ones are let go.
constexpr std::size_t kMaxGroups = 512;

// No material counts as opaque, matching the white that DrawGroup gives it.
bool IsTransparent(const Material* material) { return material && material->GetColor().a < 0.999f; }

// The highlight of a lit surface unless its material has a "_SpecColor" of its own.
constexpr Color kSpecular{0.6f, 0.6f, 0.6f, 1.0f};

// Alpha is left alone, so brightening a colour cannot change how it blends.
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// An unlit surface fades from its colour at the bottom (v = 0) to "_TopColor" at the top;
// without one it brightens a little upwards, so a flat quad still reads as lit from above.
void SetUnlitColors(const Color& color, const Material* material, GLint bottom, GLint top) {
    // A grey of 0.5 without a top colour runs from 0.39 at the bottom to 0.59 at the top.
    const bool own = material && material->HasColor("_TopColor");
    const Color low = own ? color : Scaled(color, 0.78f);
    const Color high = own ? material->GetColor("_TopColor") : Scaled(color, 1.18f);
    glUniform4f(bottom, low.r, low.g, low.b, low.a);
    glUniform4f(top, high.r, high.g, high.b, high.a);
}

}  // namespace

std::size_t MeshPass::KeyHash::operator()(const Key& k) const {
    // A collision costs time but not correctness, since the map still compares whole keys.
    const std::size_t a = std::hash<const void*>()(k.mesh);
    const std::size_t b = std::hash<const void*>()(k.material);
    return a ^ (b * 31u) ^ (static_cast<std::size_t>(k.subMesh) * 1315423911u);
}

// The uniform locations are looked up here once; program_ is declared before them, so it is linked
// by then.
MeshPass::MeshPass()
    : program_("mesh", Shaders::kMeshVertex, Shaders::kMeshFragment),
      viewProjection_(program_.Uniform("uViewProjection")),
      color_(program_.Uniform("uColor")),
      topColor_(program_.Uniform("uTopColor")),
      specular_(program_.Uniform("uSpecular")),
      toLight_(program_.Uniform("uToLight")),
      cameraPosition_(program_.Uniform("uCameraPosition")),
      unlit_(program_.Uniform("uUnlit")) {}

void MeshPass::Begin() {
    // Both containers go together, because index_ holds positions in groups_. This runs before the
    // first Add, when no matrices of the new frame can be lost.
    if (groups_.size() > kMaxGroups) {
        groups_.clear();
        index_.clear();
    }
    // Clearing keeps each vector's capacity for the next frame.
    for (Group& group : groups_) group.models.clear();
}

void MeshPass::Add(const GpuMesh& mesh, int subMesh, const Material* material, const glm::mat4& model, float depth) {
    const Key key{&mesh, subMesh, material};
    auto it = index_.find(key);
    if (it == index_.end()) {
        // The size before push_back is the position the new group will take. A position stays
        // valid when groups_ reallocates, where a pointer would not.
        it = index_.emplace(key, groups_.size()).first;
        groups_.push_back({key, {}, 0.0f, 0});
    }
    Group& group = groups_[it->second];
    // The first model of a frame overwrites the depth left from the last one; after that depths 4,
    // 9, 6 leave 9.
    if (group.models.empty() || depth > group.farthest) group.farthest = depth;
    group.models.push_back(model);
}

void MeshPass::Upload() {
    staging_.clear();
    for (Group& group : groups_) {
        // Groups of 3, 0 and 2 models start at 0, 3 and 3.
        group.firstInstance = staging_.size();
        staging_.insert(staging_.end(), group.models.begin(), group.models.end());
    }
    instances_.Upload(staging_.data(), staging_.size() * sizeof(glm::mat4));
}

void MeshPass::Draw(const ViewSetup& view, DrawStats& stats) {
    Upload();
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(toLight_, 1, glm::value_ptr(kToLight));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(view.cameraPosition));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawGroups(false, stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque meshes hide see-through ones behind them.
    glDepthMask(GL_FALSE);
    DrawGroups(true, stats);
    // A later depth clear obeys this mask too, so writing is switched back on.
    glDepthMask(GL_TRUE);
    Stencil::Apply({});
}

void MeshPass::DrawGroups(bool transparent, DrawStats& stats) {
    order_.clear();
    // The empty test must come first: a group kept from earlier frames may name a material that no
    // longer exists.
    for (const Group& group : groups_)
        if (!group.models.empty() && IsTransparent(group.key.material) == transparent) order_.push_back(&group);
    if (transparent)
        std::sort(order_.begin(), order_.end(), [](const Group* a, const Group* b) { return a->farthest > b->farthest; });
    for (const Group* group : order_) DrawGroup(*group, stats);
}

void MeshPass::DrawGroup(const Group& group, DrawStats& stats) {
    const Material* material = group.key.material;
    const Color color = material ? material->GetColor() : Color::White();
    const bool unlit = material && material->GetShader() == ShaderKind::Unlit;
    // Each branch sets just the uniforms its shader path reads; the others keep values from an
    // earlier group.
    if (unlit) {
        SetUnlitColors(color, material, color_, topColor_);
    } else {
        glUniform4f(color_, color.r, color.g, color.b, color.a);
        const Color specular = material && material->HasColor("_SpecColor") ? material->GetColor("_SpecColor") : kSpecular;
        glUniform3f(specular_, specular.r, specular.g, specular.b);
    }
    glUniform1i(unlit_, unlit ? 1 : 0);
    Stencil::Apply(material ? material->GetStencil() : StencilState{});
    const auto count = static_cast<int>(group.models.size());
    // The start is passed in bytes: instance 3 begins at 3 * 64 = 192.
    group.key.mesh->DrawInstanced(group.key.subMesh, instances_.Id(),
                                  static_cast<GLintptr>(group.firstInstance * sizeof(glm::mat4)), count);
    ++stats.drawCalls;
    stats.meshInstances += count;
}

}  // namespace engine::gles3
