#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the particles of the ParticleSystem on its object with its material.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
