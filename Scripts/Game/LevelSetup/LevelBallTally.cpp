/*
 * Counts placed balls by type, adds dropper capacity to a shared total, and works out how many
 * triples are needed. Of and OfTemplate gather the same figures from lists or from an object tree;
 * placed balls raise both their type's entry and Total, droppers raise Total alone.
 */
#include "Scripts/Game/LevelSetup/LevelBallTally.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "engine/core/GameObject.h"

namespace tavimo {

LevelBallTally LevelBallTally::Of(const std::vector<Ball*>& placedBalls, const std::vector<BallsSpawner*>& spawners) {
    LevelBallTally tally;
    for (const Ball* ball : placedBalls) tally.AddPlaced(ball->BallType);
    for (const BallsSpawner* spawner : spawners) tally.AddDropper(*spawner);
    return tally;
}

LevelBallTally LevelBallTally::OfTemplate(engine::GameObject& templateRoot) {
    LevelBallTally tally;
    templateRoot.ForEachInHierarchy(false, [&](engine::GameObject& go) {
        for (int i = 0; i < go.GetComponentCount(); ++i) {
            engine::Component& c = go.GetComponentAt(i);
            if (const auto* ball = dynamic_cast<const Ball*>(&c)) tally.AddPlaced(ball->BallType);
            if (const auto* spawner = dynamic_cast<const BallsSpawner*>(&c)) tally.AddDropper(*spawner);
        }
    });
    return tally;
}

void LevelBallTally::AddPlaced(std::int32_t ballType) {
    ++Total;
    TypeTriples& entry = Entry(ballType);
    entry.Count += 1;
    // Recomputed from Count, which discards what AddTriple added to this type, so placed balls
    // have to be tallied before triples are added.
    entry.Triples = TriplesFor(entry.Count);
}

void LevelBallTally::AddDropper(const BallsSpawner& spawner) { Total += Capacity(spawner); }

void LevelBallTally::AddTriple(std::int32_t ballType) { Entry(ballType).Triples += 1; }

std::int64_t LevelBallTally::SumTriples() const {
    std::int64_t sum = 0;
    for (const TypeTriples& t : Types) sum += t.Triples;
    return sum;
}

std::int64_t LevelBallTally::MissingTriples() const {
    const std::int64_t c = Constants::CollectBallCt;
    // With a CollectBallCt of 3, four placed balls of one type and a dropper of 8 give 12 / 3 - 2
    // = 2. The division rounds down while each type rounds up, so the result can be negative.
    return c > 0 ? Total / c - SumTriples() : 0;
}

std::int64_t LevelBallTally::Capacity(const BallsSpawner& spawner) {
    return std::max<std::int64_t>(0, std::int64_t{spawner.NoOfSpawns} * spawner.SpawnBallCt);
}

std::int32_t LevelBallTally::TriplesFor(std::int32_t count) {
    const std::int32_t c = Constants::CollectBallCt;
    if (c <= 0) return 0;
    return static_cast<std::int32_t>(std::ceil(static_cast<float>(count) / static_cast<float>(c)));
}

LevelBallTally::TypeTriples& LevelBallTally::Entry(std::int32_t ballType) {
    for (TypeTriples& t : Types)
        if (t.Type == ballType) return t;
    // push_back can move the entries, so a reference from an earlier call must not be kept.
    Types.push_back({ballType, 0, 0});
    return Types.back();
}

}  // namespace tavimo
