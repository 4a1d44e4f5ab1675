#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Which 2D layers collide, as Box2D's category and mask bits. Box2D filters on 16 bits, so
// 2D physics has layers 0 to 15; any other layer is refused with std::out_of_range rather
// than quietly colliding with the wrong things.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 16;

    LayerMatrix();
    void Set(int layerA, int layerB, bool collide);
    bool Get(int layerA, int layerB) const;
    static std::uint16_t Category(int layer);
    std::uint16_t Mask(int layer) const;

private:
    static int Checked(int layer);
    std::array<std::uint16_t, kLayerCount> masks_;
};

}  // namespace engine
