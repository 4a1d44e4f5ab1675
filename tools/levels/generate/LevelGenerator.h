#pragma once
#include <iosfwd>

#include "tools/levels/generate/CandidateSearch.h"
#include "tools/levels/generate/GenerateOptions.h"

namespace tavimo {

// `tavimo-levels generate`: proposes levels the game itself has proven. It searches
// (CandidateSearch), keeps what the band asks for in a folder of its own (CandidateWriter)
// and closes with one line of figures; the exit code is 0 only when every candidate asked
// for was found.
class LevelGenerator {
public:
    static int Run(const GenerateOptions& options, std::ostream& out);

private:
    // The closing line when fewer were found than asked for: the band, the shares reached
    // and why the attempts were dropped.
    static void SayShort(const GenerateOptions& options, int kept, const CandidateSearch::Figures& figures,
                         std::ostream& out);
};

}  // namespace tavimo
