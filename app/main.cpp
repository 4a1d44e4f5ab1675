/*
 * Parses the command line and plays a headless run whose result becomes the exit code; a standard
 * exception from building or running the runner goes to stderr and gives 1.
 */
#include <cstdio>
#include <exception>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = tavimo::RunOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    if (!options->headless) {
        std::fprintf(stderr, "tavimo: this build has no window yet; playing headless\n");
        options->headless = true;
    }
    try {
        return tavimo::HeadlessRunner(*options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo: %s\n", e.what());
        return 1;
    }
}
