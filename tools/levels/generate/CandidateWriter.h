#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/levels/generate/CandidateSearch.h"
#include "tools/levels/generate/GenerateOptions.h"

namespace tavimo {

// The generator's folder: each kept candidate as NAME.json with NAME.solution.json beside it,
// candidates.md (one row a candidate with its figures and what it is made of) and sheet.png
// (every candidate at its start, named with its figures). It is never the shipped levels'
// folder: a designer copies a candidate from here into content/levels/ by hand.
class CandidateWriter {
public:
    static constexpr const char* kIndex = "candidates.md";
    static constexpr const char* kSheet = "sheet.png";
    static constexpr const char* kWork = ".work";

    CandidateWriter(std::filesystem::path folder, std::ostream& out) : folder_(std::move(folder)), out_(out) {}

    // Why the generator must not write into `folder`; empty when it may. The shipped level
    // folder (of this checkout or any other: a folder content/levels) is refused.
    static std::string Refusal(const std::filesystem::path& folder);

    // Makes the folder and its work folder, and removes what an earlier run wrote there (its
    // candidates, index and sheet; nothing else), so the folder holds this run's alone.
    bool Prepare();
    std::filesystem::path WorkFolder() const { return folder_ / kWork; }
    // Moves a candidate and its solution out of the work folder.
    bool Keep(Candidate& candidate);
    bool WriteIndex(const std::vector<Candidate>& kept, const GenerateOptions& options,
                    const CandidateSearch::Figures& figures);
    bool WriteSheet(const std::vector<Candidate>& kept);
    // The candidate's figures, one line each, as its picture is named.
    static std::string Caption(const Candidate& candidate);
    // Removes the work folder.
    void Finish();

private:
    bool Write(const std::filesystem::path& file, const std::string& text);

    std::filesystem::path folder_;
    std::ostream& out_;
};

}  // namespace tavimo
