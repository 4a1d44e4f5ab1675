#include "tools/levels/LevelsTool.h"

#include <optional>
#include <ostream>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelFileReader.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"
#include "engine/platform/AtomicFile.h"
#include "tools/levels/LevelBaker.h"
#include "tools/levels/PrettyJson.h"
#include "tools/levels/SolutionReplayer.h"

namespace tavimo {

int LevelsTool::Validate(const std::vector<std::string>& files) {
    bool ok = true;
    for (const std::string& file : files) ok = ValidateOne(file) && ok;
    return ok ? 0 : 1;
}

int LevelsTool::Bake(const std::vector<std::string>& files, bool check) {
    bool ok = true;
    for (const std::string& file : files) ok = BakeOne(file, check) && ok;
    return ok ? 0 : 1;
}

int LevelsTool::Solve(const std::vector<std::string>& files, const SolveLimits& limits) {
    bool ok = true;
    for (const std::string& file : files) ok = SolveOne(file, limits) && ok;
    return ok ? 0 : 1;
}

int LevelsTool::Replay(const std::vector<std::string>& files) {
    bool ok = true;
    for (const std::string& file : files) ok = SolutionReplayer::Replay(file, out_) && ok;
    return ok ? 0 : 1;
}

bool LevelsTool::SolveOne(const std::string& file, const SolveLimits& limits) {
    const SolveReport report = LevelSolver(file, limits).Solve();
    out_ << file << ": " << report.tried << " order(s) tried, " << report.wins << " win, " << report.losses << " lose";
    if (report.shortestWin) out_ << ", shortest win " << *report.shortestWin << " s";
    out_ << "\n";
    if (!report.error.empty()) out_ << file << ": a run did not play: " << report.error << "\n";
    if (report.firstWin.empty()) {
        out_ << file << ": no winning order found" << (report.exhausted ? " within the tap limit" : " before the limits") << "\n";
        return false;
    }
    const std::string solution = SolutionReplayer::SolutionPath(file).string();
    if (const std::error_code ec = engine::WriteFileAtomically(solution, LevelSolver::ScriptFor(report.firstWin))) {
        out_ << solution << ": cannot write the file: " << ec.message() << "\n";
        return false;
    }
    out_ << file << ": stored " << solution << "\n";
    return true;
}

bool LevelsTool::ValidateOne(const std::string& file) {
    std::vector<LevelFileProblem> problems;
    try {
        problems = LevelFile::Check(LevelFile::ReadText(file));
    } catch (const LevelFileError& e) {
        problems = e.Problems();
    }
    Report(file, problems);
    if (problems.empty()) out_ << file << ": ok\n";
    return problems.empty();
}

bool LevelsTool::BakeOne(const std::string& file, bool check) {
    std::string before;
    LevelJson doc;
    LevelData authored;
    if (!ReadAuthored(file, before, doc, authored)) return false;
    if (check) {
        const std::vector<std::string> reasons = LevelBaker::StaleReasons(doc, authored);
        for (const std::string& reason : reasons) out_ << file << ": stale: " << reason << "\n";
        if (reasons.empty()) out_ << file << ": ok\n";
        return reasons.empty();
    }
    doc["baked"] = LevelBaker::BakedSection(authored);
    const std::string after = PrettyJson::Dump(doc);
    if (after == before) {
        out_ << file << ": up to date\n";
        return true;
    }
    if (const std::error_code ec = engine::WriteFileAtomically(file, after)) {
        out_ << file << ": cannot write the file: " << ec.message() << "\n";
        return false;
    }
    out_ << file << ": baked " << authored.tracks.size() << " track(s)\n";
    return true;
}

bool LevelsTool::ReadAuthored(const std::string& file, std::string& text, LevelJson& doc, LevelData& authored) {
    std::vector<LevelFileProblem> problems;
    try {
        text = LevelFile::ReadText(file);
        std::optional<LevelJson> parsed = StrictJsonParser::Parse(text, problems);
        if (parsed) {
            doc = std::move(*parsed);
            // The bake is rebuilt whole, so a damaged one must not stand in its way.
            LevelJson copy = doc;
            if (copy.is_object()) copy.erase("baked");
            LevelFileReader(problems).Read(copy, authored);
        }
    } catch (const LevelFileError& e) {
        problems = e.Problems();
    }
    Report(file, problems);
    return problems.empty();
}

void LevelsTool::Report(const std::string& file, const std::vector<LevelFileProblem>& problems) {
    for (const LevelFileProblem& problem : problems) out_ << problem.Format(file) << "\n";
}

}  // namespace tavimo
