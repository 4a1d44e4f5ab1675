#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tools/levels/layout/LayoutSimilarity.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

struct Pair {
    std::string a, b;
    float similarity;
};

// Every pair of shipped levels with how alike their boards are, most alike first.
std::vector<Pair> PairsByLikeness() {
    std::vector<LevelData> levels;
    std::vector<LayoutRaster> rasters;
    for (const fs::path& file : LevelLibrary::ListFiles(fs::path(TAVIMO_CONTENT_DIR) / "levels")) {
        levels.push_back(LevelFile::Load(file));
        rasters.push_back(LayoutRaster::Of(levels.back()));
    }
    std::vector<Pair> pairs;
    for (std::size_t j = 0; j < levels.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            pairs.push_back({levels[i].name, levels[j].name, LayoutSimilarity::Between(rasters[i], rasters[j])});
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.similarity > y.similarity; });
    return pairs;
}

// No shipped level re-skins another's board: a player who meets the same walls and pins
// twice, in other colours, has met one level twice.
TEST(LayoutReskinTest, NoTwoShippedLevelsShareTheirBoard) {
    const std::vector<Pair> pairs = PairsByLikeness();
    ASSERT_FALSE(pairs.empty());
    // The most alike pairs, for whoever moves the line or reworks a level.
    for (std::size_t i = 0; i < std::min<std::size_t>(12, pairs.size()); ++i)
        std::printf("%.3f  %s  %s\n", static_cast<double>(pairs[i].similarity), pairs[i].a.c_str(), pairs[i].b.c_str());
    for (const Pair& pair : pairs) {
        EXPECT_LT(pair.similarity, LayoutSimilarity::kReskin) << pair.a << " and " << pair.b << " share one board";
    }
}

}  // namespace
}  // namespace tavimo
