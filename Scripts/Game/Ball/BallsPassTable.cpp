#include "Scripts/Game/Ball/BallsPassTable.h"

#include <bit>
#include <cmath>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Common/Constants.h"
#include "engine/core/GameObject.h"

namespace tavimo {
namespace {

// A power of two well over the cells a board's balls cover, so buckets rarely share.
constexpr std::size_t kBuckets = 4096;
// Balls far off the board (flying to the tray, or lost) still land in some cell.
constexpr float kFarCell = 1.0e6f;

// Builds are numbered across every table, so a ball's slot can never be taken for a row of
// another manager's table (a duplicate manager, or one of an earlier scene).
std::uint32_t g_builds = 0;

}  // namespace

BallsPassTable::BallsPassTable() : heads_(kBuckets, -1), headBuilds_(kBuckets, 0) {}

int BallsPassTable::CellOf(float coordinate) {
    const float cell = std::floor(coordinate / Constants::BallsConnectThreshold);
    if (!(cell > -kFarCell)) return static_cast<int>(-kFarCell);  // also NaN
    if (cell > kFarCell) return static_cast<int>(kFarCell);
    return static_cast<int>(cell);
}

std::size_t BallsPassTable::Bucket(int cellX, int cellY) {
    const auto x = static_cast<std::uint32_t>(cellX);
    const auto y = static_cast<std::uint32_t>(cellY);
    return ((x * 73856093u) ^ (y * 19349663u)) & (kBuckets - 1);
}

void BallsPassTable::Build(const std::vector<engine::Ref<Ball>>& registry) {
    build_ = ++g_builds;
    size_ = 0;
    eligibleRows_.clear();
    const float limit = Constants::BallVelocityThreshold;
    if (std::bit_cast<std::uint32_t>(limit) != std::bit_cast<std::uint32_t>(limit_.Limit())) limit_ = SpeedLimit(limit);
    gridFilled_ = false;
    // The list's bounds in locals: the rows written in between cannot move them.
    const engine::Ref<Ball>* refs = registry.data();
    const int count = static_cast<int>(registry.size());
    if (rows_.size() < registry.size()) rows_.resize(registry.size());
    int rows = 0;
    for (int i = 0; i < count; ++i)
        if (Ball* ball = refs[i].Get(); ball && ball->PassSlot.build != build_) WriteRow(rows++, *ball, i);
    size_ = rows;
    eligibleInRegistry_ = static_cast<int>(eligibleRows_.size());
}

BallsPassTable::Row BallsPassTable::Read(Ball& ball) {
    Row row;
    ReadInto(row, ball);
    return row;
}

// Where the table keeps the row, over whatever it held: one read per ball a frame, and no
// copy. Every field is written.
inline void BallsPassTable::ReadInto(Row& row, Ball& ball) {
    const engine::Transform& transform = ball.GetTransform();
    row.ball = &ball;
    row.stamp = transform.GetChangeStamp();  // brings the pose up to date for the position too
    row.position = transform.GetPosition();
    row.frozen = ball.GetIsKinematic();
    row.spawning = ball.IsSpawning();
    const engine::Rigidbody2D* rb = row.frozen ? nullptr : ball.GetCurRb();
    row.speedSquared = rb ? SpeedLimit::Squared(rb->GetVelocity()) : 0.0f;
    row.eligible = false;
    row.registryIndex = -1;
    row.listIndex = -1;
    row.mark = 0;
    row.next = -1;
}

// Into a row that exists: the build makes room for the registry's rows before it reads them.
inline void BallsPassTable::WriteRow(int index, Ball& ball, int registryIndex) {
    Row& row = rows_[static_cast<std::size_t>(index)];
    ReadInto(row, ball);
    row.registryIndex = registryIndex;
    row.eligible = !row.spawning && !row.frozen && limit_.AtMost(row.speedSquared);
    if (row.eligible) eligibleRows_.push_back(index);
    ball.PassSlot.row = index;
    ball.PassSlot.build = build_;
}

int BallsPassTable::AddRow(Ball& ball, int registryIndex) {
    if (static_cast<std::size_t>(size_) == rows_.size()) rows_.emplace_back();
    const int index = size_++;
    WriteRow(index, ball, registryIndex);
    if (gridFilled_) InsertInGrid(index);
    return index;
}

void BallsPassTable::FillGrid() {
    if (gridFilled_) return;
    for (int row = 0; row < Size(); ++row) InsertInGrid(row);
    gridFilled_ = true;
}

void BallsPassTable::InsertInGrid(int index) {
    Row& row = rows_[static_cast<std::size_t>(index)];
    const std::size_t bucket = Bucket(CellOf(row.position.x), CellOf(row.position.y));
    row.next = headBuilds_[bucket] == build_ ? heads_[bucket] : -1;
    heads_[bucket] = index;
    headBuilds_[bucket] = build_;
}

}  // namespace tavimo
