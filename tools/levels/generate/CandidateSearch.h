#pragma once
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "tools/levels/SolveReport.h"
#include "tools/levels/generate/BuildingBlock.h"
#include "tools/levels/generate/GenerateOptions.h"
#include "tools/levels/generate/GeneratorDraw.h"

namespace tavimo {

// A generated level the solver has proven: its file (written in the search's work folder,
// with its solution beside it), what it is made of and what the search of its orders found.
struct Candidate {
    std::string name;
    std::filesystem::path file;
    std::vector<BlockIdea> ideas;  // its blocks, in file order
    int attempt = 0;               // the attempt that built it, from 1
    int balls = 0;                 // placed and from droppers
    int pins = 0;
    SolveReport report;
};

// Builds candidate levels one attempt at a time (blocks drawn, placed, coloured, baked,
// checked) and plays every tap order of each; keeps those whose exact win share lies in the
// band, that some order loses and where every order ends in a win or a loss. Each attempt
// draws from a generator of its own, seeded by the seed and the attempt's number, so a
// search cut short by its time keeps the candidates of a longer one, in the same order.
class CandidateSearch {
public:
    // What the attempts came to, for the closing message.
    struct Figures {
        int attempts = 0;
        std::map<std::string, int> dropped;               // why, and how often
        std::optional<double> lowestShare, highestShare;  // among the levels played through
        std::optional<double> nearestShare;               // of those, the one nearest the band
        double seconds = 0.0;
        bool outOfTime = false;
    };

    CandidateSearch(const GenerateOptions& options, std::filesystem::path workFolder, std::ostream& out);

    std::vector<Candidate> Run();
    const Figures& Tally() const { return figures_; }

    // The holding ideas and the passing ideas among `ideas` (every idea when empty).
    static std::vector<BlockIdea> Holding(const std::vector<BlockIdea>& ideas);
    static std::vector<BlockIdea> Passing(const std::vector<BlockIdea>& ideas);
    // "gen-7-03": the seed and the candidate's place among those kept.
    static std::string NameOf(std::uint32_t seed, int kept);

private:
    std::optional<Candidate> Attempt(int attempt, int kept);
    std::vector<BuildingBlock> DrawBlocks(GeneratorDraw& draw) const;
    // The file's text, or empty after counting why the attempt was dropped.
    std::string Build(const std::string& name, GeneratorDraw& draw, std::vector<BuildingBlock>& blocks);
    // Why the search's figures keep the level out; empty when it is kept.
    std::string Judge(const SolveReport& report);
    // Says why the attempt ends and counts it under `kind`.
    void Drop(const std::string& kind, const std::string& detail = "");

    GenerateOptions options_;
    std::filesystem::path workFolder_;
    std::ostream& out_;
    Figures figures_;
};

}  // namespace tavimo
