/*
 * Keeps one 16-bit mask per layer, in the form Box2D's category and mask filter bits take. Layer
 * numbers pass through Checked, which throws before a mask is read or written.
 */
#include "engine/physics2d/LayerMatrix.h"

#include <stdexcept>
#include <string>

namespace engine {

// Every layer starts out colliding with every layer, itself included.
LayerMatrix::LayerMatrix() { masks_.fill(0xFFFF); }

int LayerMatrix::Checked(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw std::out_of_range("2D physics layers are 0 to 15, not " + std::to_string(layer));
    return layer;
}

// The matrix stays symmetric, so Box2D's two-way test agrees with it.
void LayerMatrix::Set(int layerA, int layerB, bool collide) {
    const int a = Checked(layerA);
    const int b = Checked(layerB);
    if (collide) {
        // Set(1, 3, true) sets bit 3 in masks_[1] and bit 1 in masks_[3]. For two equal layers
        // both writes touch the same bit.
        masks_[a] = static_cast<std::uint16_t>(masks_[a] | Category(b));
        masks_[b] = static_cast<std::uint16_t>(masks_[b] | Category(a));
    } else {
        masks_[a] = static_cast<std::uint16_t>(masks_[a] & ~Category(b));
        masks_[b] = static_cast<std::uint16_t>(masks_[b] & ~Category(a));
    }
}

bool LayerMatrix::Get(int layerA, int layerB) const {
    return (masks_[Checked(layerA)] & Category(layerB)) != 0;
}

std::uint16_t LayerMatrix::Category(int layer) { return static_cast<std::uint16_t>(1u << Checked(layer)); }

std::uint16_t LayerMatrix::Mask(int layer) const { return masks_[Checked(layer)]; }

}  // namespace engine
