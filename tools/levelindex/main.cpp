// tavimo-level-index FOLDER OUT: checks every level file of FOLDER in full, as the game does
// without an index, and writes the verdicts to OUT for the game's start-up to trust.
// tavimo-level-index --package DIR FOLDER OUT: first writes the browser's compact copy of
// FOLDER's levels into DIR (LevelPackage), then indexes DIR into OUT, as the page reads it.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "Scripts/Game/LevelFiles/LevelIndex.h"
#include "app/scene/GameContent.h"
#include "tools/levelindex/LevelPackage.h"

int main(int argc, char** argv) {
    const bool package = argc == 5 && std::strcmp(argv[1], "--package") == 0;
    if (argc != 3 && !package) {
        std::fprintf(stderr, "usage: tavimo-level-index [--package DIR] LEVELS-FOLDER OUT\n");
        return 2;
    }
    try {
        std::filesystem::path folder = argv[argc - 2];
        if (package) {
            tavimo::LevelPackage::Write(folder, argv[2]);
            folder = argv[2];
        }
        const std::unique_ptr<tavimo::GameContent> content = tavimo::GameContent::Load(folder);
        tavimo::LevelIndex::Of(content->Levels(), folder).Write(argv[argc - 1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo-level-index: %s\n", e.what());
        return 1;
    }
    return 0;
}
