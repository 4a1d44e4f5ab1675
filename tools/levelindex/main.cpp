// tavimo-level-index FOLDER OUT: checks every level file of FOLDER in full, as the game does
// without an index, and writes the verdicts to OUT for the game's start-up to trust.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Scripts/Game/LevelFiles/LevelIndex.h"
#include "app/scene/GameContent.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavimo-level-index LEVELS-FOLDER OUT\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        const std::unique_ptr<tavimo::GameContent> content = tavimo::GameContent::Load(folder);
        tavimo::LevelIndex::Of(content->Levels(), folder).Write(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo-level-index: %s\n", e.what());
        return 1;
    }
    return 0;
}
