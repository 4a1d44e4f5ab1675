/*
 * Feeds level templates with one chosen defect each to LevelsValidator and compares the conditions
 * it reports. Regular builds a template and lists it, a test then spoils it if needed, and Found
 * runs the validator and keeps only name and condition for comparison. The validator reads the
 * lists in the setup, so templates must be in them before Found is called, and problems are
 * expected in list order.
 */
#include <gtest/gtest.h>

#include "Scripts/Game/LevelSetup/LevelsValidator.h"
#include "tests/game/level/LevelFixture.h"

namespace tavimo {
namespace {

using Condition = LevelsValidator::Condition;

class LevelsValidatorTest : public test::LevelFixture {
protected:
    // The ball total of a template is the placed balls plus releases times perRelease. With no
    // releases there is no dropper at all.
    engine::GameObject& Regular(const std::string& name, const std::vector<std::int32_t>& placed,
                                std::int32_t releases = 0, std::int32_t perRelease = 0) {
        engine::GameObject& root = NewTemplate(name);
        for (std::int32_t type : placed) AddBall(root, type);
        if (releases > 0) AddDropper(root, releases, perRelease);
        AddRegular(root);
        return root;
    }
    static std::vector<std::pair<std::string, Condition>> Found() {
        std::vector<std::pair<std::string, Condition>> found;
        for (const auto& p : LevelsValidator::ValidateLvlPrefabs()) found.emplace_back(p.TemplateName, p.Broken);
        return found;
    }
};

TEST_F(LevelsValidatorTest, NamesEachTemplateAndTheConditionItBreaks) {
    AddTutorial(NewTemplate("Tutorial_0"));
    // Sound on both counts: 3 placed and 3 * 2 dropped make 9, and types 0 and 1 need one triple
    // each, 6 of those 9.
    Regular("Good", {0, 0, 1}, 3, 2);
    Regular("NotTriples", {0, 0, 0}, 2, 2);          // 7 balls
    // Each placed type is rounded up to whole triples: four of type 0 need 6 and two of type 1
    // need 3. The total of 6 is itself a multiple of three, so just this condition breaks.
    Regular("TooManyPlaced", {0, 0, 0, 0, 1, 1});     // the placed types need 9 of 6
    Regular("NoSeeds", {2, 2, 2}).GetComponent<Level>()->RandomSeeds.clear();
    Regular("NoFillUp", {}, 1, 3).GetComponent<Level>()->CurBallTypes.clear();
    engine::GameObject& hidden = Regular("HiddenDropper", {0, 0, 0}, 0, 0);
    // Counting this dropper would make the total 3 + 2 = 5 and add a problem, so its absence below
    // proves the dropper is ignored.
    AddDropper(hidden, 1, 2).GetGameObject().SetActive(false);  // an inactive dropper holds nothing

    using Found_t = std::vector<std::pair<std::string, Condition>>;
    EXPECT_EQ(Found(), (Found_t{{"NotTriples", Condition::TotalNotMultipleOfThree},
                                {"TooManyPlaced", Condition::PlacedTriplesExceedTotal},
                                {"NoSeeds", Condition::NoRandomSeeds},
                                {"NoFillUp", Condition::NoFillUpTypes}}));
}

TEST_F(LevelsValidatorTest, EmptyListsAndTemplatesWithoutALevelAreProblems) {
    // The template must outlive the call to Found, since the list only refers to its root. No
    // tutorial is added, which is why the empty tutorial list is reported first; the null entry
    // has no name and is reported by list and index.
    engine::Template bare("Bare");
    setup->LevelPrefabs.emplace_back(&bare.Root());
    setup->LevelPrefabs.emplace_back(nullptr);
    using Found_t = std::vector<std::pair<std::string, Condition>>;
    EXPECT_EQ(Found(), (Found_t{{"TutorialLevelPrefabs", Condition::NoTemplates},
                                {"Bare", Condition::NoLevel},
                                {"LevelPrefabs[1]", Condition::MissingTemplate}}));
}

TEST_F(LevelsValidatorTest, ProblemsSayWhatIsWrong) {
    Regular("NotTriples", {0, 0, 0}, 2, 2);
    // Checking a single template leaves the lists out, so the missing tutorial adds no second
    // problem. The total is 3 + 2 * 2 = 7.
    const auto problems = LevelsValidator::ValidateLvlPrefab(*setup->LevelPrefabs.front());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().Detail.find("7 balls"), std::string::npos) << problems.front().Detail;
}

}  // namespace
}  // namespace tavimo
