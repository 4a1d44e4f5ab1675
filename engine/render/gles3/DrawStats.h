#pragma once

namespace engine::gles3 {

// What one frame cost the GPU side: counted by the passes, read by tests and benchmarks.
struct DrawStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int quads = 0;
    int uiQuads = 0;
};

}  // namespace engine::gles3
