#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/path/VertexPath.h"

namespace tavimo {

// The path times a slide ramp samples (0, step, 2·step … up to 1, summed in single precision)
// and their points, taken once per path instead of once per touching ball and frame, with
// what lets a nearest-sample search look at a handful of samples and still give the answer
// of the plain scan over all of them, bit for bit: the earliest sample at the least distance.
//
// The search starts from a guess (the sample a grid cell around the query remembers) and
// keeps only the samples that could beat it: by the triangle inequality a sample whose
// offset along the guess's tangent differs from the query's by more than the guess's
// distance cannot be nearer. Each sample's neighbours are listed sorted by that offset, so
// the survivors are one window of the list. Wherever that cannot be shown (a query far off
// the path, a non-finite one), the search scans every sample as the plain scan does.
class RampPathSamples {
public:
    // Samples `path` at steps of `step`; a step that is not positive gives the one sample at 0.
    void Build(const engine::VertexPath& path, float step);

    int Count() const { return static_cast<int>(times_.size()); }
    float TimeAt(int i) const { return times_[static_cast<size_t>(i)]; }
    const glm::vec3& PointAt(int i) const { return points_[static_cast<size_t>(i)]; }
    // The point at the sample's time + step, clamped to [0, 1]: where the push heads.
    const glm::vec3& NextPointAt(int i) const { return nextPoints_[static_cast<size_t>(i)]; }

    // The earliest sample whose point is nearest to `query` (0 when none is nearer than the
    // largest float, as with a non-finite query).
    int NearestIndex(const glm::vec3& query) const;
    // The same by looking at every sample.
    int NearestIndexByScan(const glm::vec3& query) const;

private:
    struct Neighbour {
        float offset;  // along the owner's tangent, from the owner's point
        int index;
    };

    void BuildNeighbours();
    void BuildGrid();
    int GuessFor(const glm::vec3& query) const;
    bool CellOf(const glm::vec3& query, int& cell) const;

    std::vector<float> times_;
    std::vector<glm::vec3> points_;
    std::vector<glm::vec3> nextPoints_;
    std::vector<glm::vec3> tangents_;  // unit or shorter, so offsets never overstate a distance
    // Sample i's neighbours within kNeighbourRadius, sorted by offset: [firsts_[i], firsts_[i + 1]).
    std::vector<Neighbour> neighbours_;
    std::vector<int> firsts_;
    // A coarse grid in x and y around the samples; each cell names the sample nearest its
    // centre within reach, or -1.
    std::vector<int> grid_;
    glm::vec3 gridOrigin_{0.0f};
    float cellSize_ = 1.0f;
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace tavimo
