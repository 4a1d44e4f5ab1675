#pragma once
#include <string>

namespace engine::gles3 {

// The renderer's GLSL ES 3.00 sources.
struct Shaders {
    // Meshes drawn instanced: a model matrix per instance, one colour per draw. Lit surfaces
    // get a directional light, ambient and a soft highlight; unlit ones (the backdrop) a
    // gentle vertical gradient.
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    // Flat shapes in the world (sprites and particles): one quad per instance, its shape cut
    // by a distance field so that edges stay smooth at any size.
    static const char* const kQuadVertex;
    static const std::string kQuadFragment;
    // The interface in screen pixels: rounded rectangles, shapes, textures and glyphs from the
    // font atlas. Both fragment shaders share the shapes' distance functions.
    static const char* const kUiVertex;
    static const std::string kUiFragment;
};

}  // namespace engine::gles3
