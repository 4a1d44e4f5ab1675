#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelFiles/LevelAssets.h"
#include "app/scene/GameTemplates.h"
#include "tests/game/levelfiles/LevelFilePaths.h"
#include "tests/support/TempDir.h"

namespace tavimo::test {

// A folder of level files made from the fixtures, and what the levels are built with.
class LevelFolderTest : public ::testing::Test {
protected:
    void Copy(const char* fixture, const char* as) const {
        std::filesystem::copy_file(LevelFilePath(fixture), dir.Path() / as,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A copy whose level is named after its file, as a shipped level is (no two levels of a
    // folder may share a name).
    void CopyNamed(const char* fixture, const char* as) const {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(TempDir::ReadText(LevelFilePath(fixture)));
        doc["name"] = std::filesystem::path(as).stem().string();
        TempDir::WriteText(dir.Path() / as, doc.dump(2));
    }

    GameTemplates templates;
    LevelAssets assets{
        templates.ball.Root(), templates.dropperTile.Root(), templates.ballMaterials, nullptr, nullptr, nullptr};
    TempDir dir;
};

}  // namespace tavimo::test
