#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tavimo {

// Checks the level templates against what the deal needs from them. Play never calls it:
// the level files are checked before they are played; this answers the same question for
// the templates a scene holds.
class LevelsValidator {
public:
    enum class Condition {
        NoTemplates,              // a template list is empty
        MissingTemplate,          // an entry of a list holds no template
        NoLevel,                  // the template's root carries no Level
        NoRandomSeeds,            // Level.RandomSeeds is empty
        NoFillUpTypes,            // the deal needs fill-up triples but CurBallTypes is empty
        TotalNotMultipleOfThree,  // placed balls plus dropper capacity
        PlacedTriplesExceedTotal, // the triples the placed types need hold more balls than the level
    };

    struct Problem {
        std::string TemplateName;  // or the list's name for a list-wide problem
        Condition Broken;
        std::string Detail;
    };

    // Every problem of LevelSetup's tutorial and regular templates, in list order.
    static std::vector<Problem> ValidateLvlPrefabs();
    // The problems of one template's tree.
    static std::vector<Problem> ValidateLvlPrefab(engine::GameObject& templateRoot);

private:
    static void ValidateList(const std::string& listName, const std::vector<engine::Ref<engine::GameObject>>& prefabs,
                             std::vector<Problem>& out);
};

}  // namespace tavimo
