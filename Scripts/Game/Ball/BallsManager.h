#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallSpares.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace tavimo {

class BallsGroup;

// The registry of every ball of the level, wherever it is, and the palette of ball types.
class BallsManager : public QuelmSingleton<BallsManager> {
public:
    // Whether the registry may list other balls than when the stamp was taken: the manager's
    // own changes count, and a list grown or shrunk from outside shows in its length.
    struct ListStamp {
        std::uint64_t changes = 0;
        std::size_t size = 0;
        bool operator==(const ListStamp&) const = default;
    };

    engine::Ref<engine::GameObject> BallPrefab;  // a template's root
    std::vector<engine::MaterialPtr> BallMats;
    std::vector<engine::Color> BallCols;
    std::vector<engine::Ref<engine::GameObject>> SplashEffects;  // templates' roots
    std::vector<engine::Ref<Ball>> Balls;

    void SetUp();
    void SpawnRandBall(BallsGroup* ballsGroup, int ballIndex, std::int32_t ballType, const glm::vec3& spawnPos);
    // Readies `count` balls for the droppers of the level starting now (see BallSpares), and
    // room for them in the lists they join, and spare groups for them (see BallsGroupSpares).
    void PrepareSpares(int count);
    int GetSpareCt() const { return spares_.Count(BallPrefab.Get()); }
    void DestroyAndRemoveBall(Ball* ball);
    const std::vector<engine::Ref<Ball>>& GetBalls() const { return Balls; }
    int GetBallsCt() const { return static_cast<int>(Balls.size()); }
    ListStamp GetListStamp() const { return {listChanges_, Balls.size()}; }
    engine::MaterialPtr GetMatForBallType(std::int32_t ballType) const;
    engine::Color GetColForBallType(std::int32_t ballType) const;
    void TryMoveToPlayerHand(Ball* ballToMove);
    void OnLevelFail();

private:
    void PlaySplash(const Ball& ball);
    void PrepareGroupSpares();
    engine::GameObject& MakeBall(engine::GameObject& prefab, const glm::vec3& spawnPos);

    BallSpares spares_;
    std::uint64_t listChanges_ = 0;
};

}  // namespace tavimo
