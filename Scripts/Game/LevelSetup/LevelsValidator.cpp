/*
 * Collects what is wrong with the level templates as a list of problems, carrying on after the
 * first one found. The tutorial list is walked before the regular one, and each template that
 * exists is measured with LevelBallTally, the type the deal itself counts with. An empty result
 * means that none of these checks failed.
 */
#include "Scripts/Game/LevelSetup/LevelsValidator.h"

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelBallTally.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"

namespace tavimo {

std::vector<LevelsValidator::Problem> LevelsValidator::ValidateLvlPrefabs() {
    const LevelSetup& setup = LevelSetup::Instance();
    std::vector<Problem> problems;
    ValidateList("TutorialLevelPrefabs", setup.TutorialLevelPrefabs, problems);
    ValidateList("LevelPrefabs", setup.LevelPrefabs, problems);
    return problems;
}

void LevelsValidator::ValidateList(const std::string& listName,
                                   const std::vector<engine::Ref<engine::GameObject>>& prefabs,
                                   std::vector<Problem>& out) {
    if (prefabs.empty()) out.push_back({listName, Condition::NoTemplates, "the list has no template"});
    for (size_t i = 0; i < prefabs.size(); ++i) {
        engine::GameObject* root = prefabs[i].Get();
        if (!root) {
            // An empty entry has no template name to report, so its position stands in, such as
            // LevelPrefabs[2].
            out.push_back({listName + "[" + std::to_string(i) + "]", Condition::MissingTemplate, "no template"});
            continue;
        }
        for (Problem& p : ValidateLvlPrefab(*root)) out.push_back(std::move(p));
    }
}

std::vector<LevelsValidator::Problem> LevelsValidator::ValidateLvlPrefab(engine::GameObject& templateRoot) {
    const std::string& name = templateRoot.GetName();
    const Level* level = templateRoot.GetComponent<Level>();
    // Every later check needs the Level or builds on it, so this problem is returned alone.
    if (!level) return {{name, Condition::NoLevel, "the root carries no Level"}};

    std::vector<Problem> problems;
    if (level->RandomSeeds.empty()) problems.push_back({name, Condition::NoRandomSeeds, "RandomSeeds is empty"});

    const LevelBallTally tally = LevelBallTally::OfTemplate(templateRoot);
    const std::int64_t c = Constants::CollectBallCt;
    const std::string total = std::to_string(tally.Total);
    // Testing c first also keeps the modulo from dividing by zero. With c at 3, a total of 20
    // leaves 2 and is reported.
    if (c > 0 && tally.Total % c != 0)
        problems.push_back({name, Condition::TotalNotMultipleOfThree,
                            total + " balls (placed and dropper capacity) are not a multiple of " + std::to_string(c)});
    // With c at 3, five triples need 15 balls, so a level holding 12 is reported.
    if (tally.SumTriples() * c > tally.Total)
        problems.push_back({name, Condition::PlacedTriplesExceedTotal,
                            "the placed types need " + std::to_string(tally.SumTriples() * c) + " balls, the level holds " + total});
    // FillUp in LevelSetup adds nothing when this list is empty, which would leave the droppers
    // short.
    if (tally.MissingTriples() > 0 && level->CurBallTypes.empty())
        problems.push_back({name, Condition::NoFillUpTypes,
                            std::to_string(tally.MissingTriples()) + " fill-up triples needed, CurBallTypes is empty"});
    return problems;
}

}  // namespace tavimo
