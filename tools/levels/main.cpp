// tavimo-levels: the level designers' tool.
//   tavimo-levels validate FILE…       schema, references, board, the deal's conditions, bake freshness
//   tavimo-levels bake FILE…           runs the track tool and rewrites each file's "baked" section
//   tavimo-levels bake --check FILE…   fails for every file whose bake is stale
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelsTool.h"

int main(int argc, char** argv) {
    CLI::App app{"tavimo-levels: check and bake Tavimo level files"};
    app.require_subcommand(1);
    std::vector<std::string> validateFiles;
    CLI::App* validate = app.add_subcommand("validate", "Check level files; prints 'FILE: ok' or one line per fault");
    validate->add_option("files", validateFiles, "Level files")->required()->check(CLI::ExistingFile);
    std::vector<std::string> bakeFiles;
    bool check = false;
    CLI::App* bake = app.add_subcommand("bake", "Bake the tracks' meshes and colliders into level files");
    bake->add_flag("--check", check, "Write nothing; fail for every file whose bake is stale");
    bake->add_option("files", bakeFiles, "Level files")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    tavimo::LevelsTool tool(std::cout);
    if (validate->parsed()) return tool.Validate(validateFiles);
    return tool.Bake(bakeFiles, check);
}
