#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "tools/levels/LevelSolver.h"

namespace tavimo {

// The commands of tavimo-levels. Each reports one line per file (or per fault) on `out`
// and returns the process's exit code: 0 when every file passed, 1 otherwise.
class LevelsTool {
public:
    explicit LevelsTool(std::ostream& out) : out_(out) {}

    int Validate(const std::vector<std::string>& files);
    // Rewrites each file's "baked" section; with `check`, writes nothing and fails for every
    // file whose stored bake is not what a fresh bake would store.
    int Bake(const std::vector<std::string>& files, bool check);
    // Searches each level for a winning order of taps and stores the first one found as
    // NAME.solution.json beside it; fails for every level left without an answer.
    int Solve(const std::vector<std::string>& files, const SolveLimits& limits);
    // Plays each level's stored solution; fails for every one that no longer wins.
    int Replay(const std::vector<std::string>& files);

private:
    bool ValidateOne(const std::string& file);
    bool BakeOne(const std::string& file, bool check);
    bool SolveOne(const std::string& file, const SolveLimits& limits);
    // The file's text, its document and its authored part (everything but "baked"); false
    // after reporting why it cannot be baked.
    bool ReadAuthored(const std::string& file, std::string& text, LevelJson& doc, LevelData& authored);
    void Report(const std::string& file, const std::vector<LevelFileProblem>& problems);

    std::ostream& out_;
};

}  // namespace tavimo
