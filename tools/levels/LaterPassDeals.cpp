/*
 * Lists the deals the play order makes beyond each level's first-pass one, searches wins for those
 * not yet proven and stores them. Indices groups the named files by folder and numbers them
 * through PlayOrderIndices; Find and Rows both start from that list. Rows loads the deals files
 * afresh, so Find prints its table only after writing them.
 */
#include "tools/levels/LaterPassDeals.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>

#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelSetup/LevelDeal.h"
#include "engine/platform/io/AtomicFile.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// The deals are loaded separately and put into the level, because ProvenSeeds reads both its
// settings and its deals.
LevelData LoadWithDeals(const std::string& file) {
    LevelData level = LevelFile::Load(file);
    level.deals = LevelDealsFile::Load(file, &level);
    return level;
}

// Built anew on each call, so a deal that Find has just added counts for the next index at once.
std::vector<std::int32_t> ProvenSeeds(const LevelData& level) {
    std::vector<std::int32_t> seeds = level.settings.seeds;
    for (const ProvenDeal& deal : level.deals) seeds.push_back(deal.seed);
    return seeds;
}

std::string NameOf(const std::string& file) { return fs::path(file).stem().string(); }

}  // namespace

std::vector<LaterPassDeals::Index> LaterPassDeals::PlayOrderIndices(std::vector<std::string> files, int passes) {
    std::stable_sort(files.begin(), files.end(),
                     [](const std::string& a, const std::string& b) { return LevelLibrary::PlaysBefore(a, b); });
    std::vector<std::string> tutorials;
    std::vector<std::string> regular;
    for (const std::string& file : files) (LevelLibrary::IsTutorial(file) ? tutorials : regular).push_back(file);
    // With a TutorialCt of 3 the first tutorial gets 0 - 3 = -3 and the third gets -1; tutorials
    // past that count get no index.
    std::vector<Index> indices;
    // A fresh run meets the tutorials before any regular level has set the first-pass flag.
    for (size_t t = 0; t < tutorials.size() && t < static_cast<size_t>(LocalDataManager::TutorialCt); ++t)
        indices.push_back({tutorials[t], static_cast<std::int32_t>(t) - LocalDataManager::TutorialCt});
    const auto count = static_cast<std::int64_t>(regular.size());
    // Starts at 1 because pass 0 plays the first-pass boards, so with `passes` at 1 only tutorials
    // are listed. With 10 regular levels, the one at k = 2 gets index 12 in pass 1 and 22 in pass
    // 2.
    for (int pass = 1; pass < passes; ++pass)
        for (std::int64_t k = 0; k < count; ++k)
            indices.push_back({regular[static_cast<size_t>(k)], static_cast<std::int32_t>(k + pass * count)});
    return indices;
}

std::vector<LaterPassDeals::Index> LaterPassDeals::Indices(const std::vector<std::string>& levels, int passes) {
    // Each named file by the folder it plays in, and its name as given, to print.
    std::map<fs::path, std::map<fs::path, std::string>> named;
    for (const std::string& file : levels) {
        // The canonical folder is the key, so two spellings of one folder share an entry and its
        // levels are numbered once.
        const fs::path folder = fs::weakly_canonical(fs::absolute(file).parent_path());
        // emplace keeps the first spelling when a file is named twice, so it is not listed twice.
        named[folder].emplace(folder / fs::path(file).filename(), file);
    }
    std::vector<Index> indices;
    for (const auto& [folder, files] : named) {
        std::vector<std::string> playOrder;
        for (const fs::path& file : LevelLibrary::ListFiles(folder)) playOrder.push_back(file.string());
        // A level file named by another spelling than the game's still plays where its name sorts.
        for (const auto& [where, given] : files)
            if (std::find(playOrder.begin(), playOrder.end(), where.string()) == playOrder.end())
                playOrder.push_back(where.string());
        // The whole folder is numbered before the result is cut down to the named files. Cutting
        // first would number a lone file as if it had no neighbours, and its indices would not be
        // those the game deals.
        for (Index& index : PlayOrderIndices(std::move(playOrder), passes))
            if (const auto given = files.find(index.file); given != files.end())
                indices.push_back({given->second, index.index});
    }
    return indices;
}

bool LaterPassDeals::Find(const std::vector<std::string>& levels, int passes, const SolveLimits& limits,
                          std::ostream& out) {
    std::map<std::string, std::vector<std::int32_t>> byFile;
    for (const Index& index : Indices(levels, passes)) byFile[index.file].push_back(index.index);
    bool ok = true;
    for (const auto& [file, indices] : byFile) {
        LevelData level = LoadWithDeals(file);
        const LevelDeal deal = LevelDeal::Of(level);
        if (!deal.DependsOnSeed()) continue;
        const size_t before = level.deals.size();
        for (const std::int32_t index : indices) {
            // An index that already has a proven seed needs no search, so running the tool again
            // only searches what is still open.
            if (deal.ProvenSeedFor(index, ProvenSeeds(level))) continue;
            const SolveReport report = LevelSolver(file, level, limits, index).Solve();
            out << file << ": index " << index << ": " << report.Summary() << "\n";
            if (report.shortestWin.empty()) continue;
            // Parsing and dumping the script drops the line breaks ScriptFor puts in, leaving it
            // compact for the deals file.
            level.deals.push_back({index, LevelJson::parse(LevelSolver::ScriptFor(report.shortestWin)).dump()});
        }
        // Nothing new was won for this level, so its deals file is left untouched.
        if (level.deals.size() == before) continue;
        // Ordering by seed keeps the file's layout independent of the order in which the wins were
        // found.
        std::sort(level.deals.begin(), level.deals.end(),
                  [](const ProvenDeal& a, const ProvenDeal& b) { return a.seed < b.seed; });
        const std::string path = LevelDealsFile::PathOf(file).string();
        // A failed write is reported and makes the result false, but the remaining levels are
        // still searched.
        if (const std::error_code ec = engine::WriteFileAtomically(path, LevelDealsFile::Write(level.deals))) {
            out << path << ": cannot write the file: " << ec.message() << "\n";
            ok = false;
            continue;
        }
        out << path << ": stored " << level.deals.size() << " deal(s)\n";
    }
    PrintRows(Rows(levels, passes), out);
    return ok;
}

std::vector<LaterPassDeals::Row> LaterPassDeals::Rows(const std::vector<std::string>& levels, int passes) {
    std::vector<Row> rows;
    std::map<std::string, size_t> rowOf;
    std::map<std::string, LevelData> loaded;
    for (const Index& index : Indices(levels, passes)) {
        if (!loaded.count(index.file)) loaded.emplace(index.file, LoadWithDeals(index.file));
        const LevelData& level = loaded.at(index.file);
        const LevelDeal deal = LevelDeal::Of(level);
        if (!rowOf.count(index.file)) {
            // Remembers the row's position rather than a reference, since a later push_back may
            // move the rows in memory.
            rowOf.emplace(index.file, rows.size());
            rows.push_back({NameOf(index.file), deal.DependsOnSeed(), 0, 0, 0});
        }
        Row& row = rows[rowOf.at(index.file)];
        ++row.indices;
        // Picks the counter to raise, so own + fallback equals indices in every row.
        ++(deal.ProvenSeedFor(index.index, ProvenSeeds(level)) ? row.own : row.fallback);
    }
    return rows;
}

void LaterPassDeals::PrintRows(const std::vector<Row>& rows, std::ostream& out) {
    out << "| level | indices | its own board | a proven board instead |\n|---|---|---|---|\n";
    // Levels whose board does not depend on the seed have a row but are not printed.
    for (const Row& row : rows)
        if (row.dependsOnSeed)
            out << "| " << row.level << " | " << row.indices << " | " << row.own << " | " << row.fallback << " |\n";
}

}  // namespace tavimo
