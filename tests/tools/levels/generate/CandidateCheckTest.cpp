#include <gtest/gtest.h>

#include <string>

#include "tools/levels/generate/BlockShapes.h"
#include "tools/levels/generate/CandidateBuilder.h"
#include "tools/levels/generate/CandidateCheck.h"

namespace tavimo {
namespace {

// Two cups of three balls each, dealt in two triples, at the places given.
std::vector<LevelFileProblem> CheckTwoCups(glm::dvec2 first, glm::dvec2 second) {
    GeneratorDraw draw(5);
    std::vector<BuildingBlock> blocks;
    for (const glm::dvec2 at : {first, second}) {
        BuildingBlock cup = BlockShapes::Make(BlockIdea::Cup, draw);
        cup.balls = 3;
        blocks.push_back(cup.Moved(at));
    }
    CandidateBuilder::Colours colours{{{0, 1, 0}, {1, 0, 1}}, {0, 1, 2}, 9};
    std::vector<LevelFileProblem> problems;
    const std::string text = CandidateBuilder::Baked(CandidateBuilder::Authored("two-cups", blocks, colours), problems);
    EXPECT_TRUE(problems.empty());
    return CandidateCheck::Problems(text);
}

TEST(CandidateCheck, ABoardThatValidatesIsRefusedForAPinOutOfViewOrPinsTooClose) {
    EXPECT_TRUE(CheckTwoCups({-2.0, 4.0}, {1.5, -2.0}).empty());
    // The ring of a cup's pin reaches past the screen's left side: `validate` only warns of it.
    const auto outside = CheckTwoCups({-3.2, 4.0}, {1.5, -2.0});
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_NE(outside[0].reason.find("its ring reaches"), std::string::npos) << outside[0].reason;
    EXPECT_NE(outside[0].reason.find("outside the view every screen shows"), std::string::npos) << outside[0].reason;
    // One cup just above the other: their floor pins lie a finger's width apart.
    const auto close = CheckTwoCups({-1.0, 2.0}, {-1.0, 3.0});
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].jsonPath, "/pins/1");
    EXPECT_NE(close[0].reason.find("less than a fingertip's 1.36"), std::string::npos) << close[0].reason;
}

}  // namespace
}  // namespace tavimo
