#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "app/scene/GameTemplates.h"
#include "engine/core/Instantiate.h"
#include "tests/support/GameFixture.h"

namespace tavimo::test {

// A scene with the managers a level needs (progress, level set-up, tray height, ball
// registry with the game's ball and palette) and hand-built level templates.
class LevelFixture : public GameFixture {
protected:
    LevelFixture();

    // A new template whose root carries a Level; it lives as long as the fixture.
    engine::GameObject& NewTemplate(const std::string& name);
    // Registers the template as the next regular / tutorial level.
    void AddRegular(engine::GameObject& root) { setup->LevelPrefabs.emplace_back(&root); }
    void AddTutorial(engine::GameObject& root) { setup->TutorialLevelPrefabs.emplace_back(&root); }

    // A placed ball as a level template holds one: body, circle, look.
    static Ball& AddBall(engine::GameObject& parent, std::int32_t type, const glm::vec3& position = glm::vec3(0.0f));
    // A dropper with its holder, bar pieces (caps at z = -0.1) and count label.
    BallsSpawner& AddDropper(engine::GameObject& parent, std::int32_t noOfSpawns, std::int32_t spawnBallCt,
                             const glm::vec3& position = glm::vec3(0.0f));

    void Play(std::int32_t levelIdx, std::int32_t retryCt = 0);
    Level& CurLevel() const { return *setup->CurLvl; }
    BallsSpawner& Dropper(size_t i) const { return *CurLevel().BallSpawners.at(i); }
    std::vector<std::int32_t> Queue(size_t i) const { return Dropper(i).RemainingBallTypes; }

    GameTemplates templates;
    engine::Template tile{"Tile"};
    std::deque<engine::Template> levelTemplates;
    LocalDataManager* data = nullptr;
    LevelSetup* setup = nullptr;
    engine::GameObject* hand = nullptr;
};

// Restores the slot-count switch that a test flips.
struct SpotCtSwitch {
    bool useFixed = Constants::UseFixedSpotCt;
    ~SpotCtSwitch() { Constants::UseFixedSpotCt = useFixed; }
};

}  // namespace tavimo::test
