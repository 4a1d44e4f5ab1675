#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Game/Ball/SpeedLimit.h"
#include "engine/core/Ref.h"

namespace tavimo {

class Ball;

// What the group passes read of each ball, read once per frame, with a uniform grid of
// touching-distance cells over the board: a ball's neighbours are found in the 3 × 3 cells
// around it instead of by a scan of every ball. Rows are the registry's balls in registry
// order, then balls met only in a group's list.
class BallsPassTable {
public:
    struct Row {
        Ball* ball = nullptr;
        glm::vec3 position{0.0f};
        float speedSquared = 0.0f;  // read only for balls that are not frozen
        int registryIndex = -1;
        int listIndex = -1;  // in the list a pass is looking at
        bool frozen = false;
        bool spawning = false;
        bool eligible = false;  // for a merge: settled, not frozen, and at most at the speed limit
        std::uint32_t stamp = 0;  // the transform's change stamp when the position was read
        std::uint32_t mark = 0;  // visited / member marks of a pass
        int next = -1;           // the next row in the same grid bucket
    };

    // A ball's place in the table, and the group it was last found connected in with the
    // ball it was reached from then; copies of a ball start without either.
    struct Slot {
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }

        int row = -1;
        std::uint32_t build = 0;
        std::uint32_t connectedCheck = 0;  // BallsGroup::ConnectedCheck of that group then
        Ball* connectedVia = nullptr;      // none for the ball the search started from
        std::uint32_t quietRead = 0;  // the groups' rest check that last read it in the registry
    };

    BallsPassTable();

    void Build(const std::vector<engine::Ref<Ball>>& registry);
    void Reserve(std::size_t balls) {
        rows_.reserve(balls);
        eligibleRows_.reserve(balls);
    }
    // The ball's row, added on the spot for a ball outside the registry. Every pass asks it
    // of every ball it looks at, so the look-up is inline: a template only so that it is
    // compiled where Ball is complete (Ball holds a Slot).
    template <class B = Ball>
    int RowOf(B& ball) {
        return HasRow(ball) ? ball.PassSlot.row : AddRow(ball, -1);
    }
    template <class B = Ball>
    bool HasRow(const B& ball) const {
        return ball.PassSlot.build == build_;
    }
    // What a row of the ball holds, read now, outside any table; all but `eligible`.
    static Row Read(Ball& ball);
    // Constants::BallVelocityThreshold as it was at the last build.
    const SpeedLimit& Limit() const { return limit_; }
    // The rows whose ball is eligible for a merge, in row order.
    const std::vector<int>& EligibleRows() const { return eligibleRows_; }
    // How many of them are the registry's (rows the build read); rows added later are not.
    int EligibleInRegistry() const { return eligibleInRegistry_; }
    Row& operator[](int row) { return rows_[static_cast<std::size_t>(row)]; }
    int Size() const { return size_; }
    // A fresh value for Row::mark, unequal to every mark set before.
    std::uint32_t NewMark() { return ++mark_; }

    // Calls visit(row) once for every row in the cells around `position`; the caller checks
    // the distance (buckets may hold rows of other cells too).
    template <class F>
    void ForEachNear(const glm::vec3& position, F&& visit);

private:
    int AddRow(Ball& ball, int registryIndex);
    static void ReadInto(Row& row, Ball& ball);
    void WriteRow(int index, Ball& ball, int registryIndex);
    // The grid is filled only when a pass first looks for neighbours: on a board at rest the
    // passes' memories answer without it.
    void FillGrid();
    void InsertInGrid(int row);
    static std::size_t Bucket(int cellX, int cellY);
    static int CellOf(float coordinate);

    std::vector<Row> rows_;  // those from size_ on are left from earlier builds, to be written over
    int size_ = 0;
    std::vector<int> eligibleRows_;
    int eligibleInRegistry_ = 0;
    SpeedLimit limit_;
    std::vector<int> heads_;
    std::vector<std::uint32_t> headBuilds_;  // a head counts only in the build that set it
    std::uint32_t build_ = 0;
    std::uint32_t mark_ = 0;
    bool gridFilled_ = false;
};

template <class F>
void BallsPassTable::ForEachNear(const glm::vec3& position, F&& visit) {
    FillGrid();
    const int cx = CellOf(position.x);
    const int cy = CellOf(position.y);
    std::size_t seen[9];
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const std::size_t bucket = Bucket(cx + dx, cy + dy);
            bool repeated = false;
            for (int i = 0; i < count; ++i) repeated = repeated || seen[i] == bucket;
            if (repeated) continue;
            seen[count++] = bucket;
            if (headBuilds_[bucket] != build_) continue;
            for (int row = heads_[bucket]; row >= 0; row = rows_[static_cast<std::size_t>(row)].next) visit(row);
        }
}

}  // namespace tavimo
