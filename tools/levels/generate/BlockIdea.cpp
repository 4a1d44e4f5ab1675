/*
 * Turns block kinds into the plural words for them and back, with one table behind naming, parsing
 * and listing. A new kind needs a row there, or Name gives an empty string and All and List pass
 * it over.
 */
#include "tools/levels/generate/BlockIdea.h"

#include <array>
#include <utility>

namespace tavimo {
namespace {

constexpr std::array<std::pair<BlockIdea, const char*>, 9> kNames = {{
    {BlockIdea::Cup, "cups"},
    {BlockIdea::Funnel, "funnels"},
    {BlockIdea::Ledge, "ledges"},
    {BlockIdea::Chamber, "chambers"},
    {BlockIdea::Snail, "snails"},
    {BlockIdea::Dropper, "droppers"},
    {BlockIdea::Zigzag, "zigzags"},
    {BlockIdea::Ring, "rings"},
    {BlockIdea::Ramp, "ramps"},
}};

}  // namespace

const std::vector<BlockIdea>& BlockIdeas::All() {
    static const std::vector<BlockIdea> all = [] {
        std::vector<BlockIdea> ideas;
        for (const auto& [idea, name] : kNames) ideas.push_back(idea);
        return ideas;
    }();
    return all;
}

std::string BlockIdeas::Name(BlockIdea idea) {
    for (const auto& [known, name] : kNames)
        if (known == idea) return name;
    return "";
}

// Takes the singular by adding an s: "cup" becomes "cups" and matches. Case counts, so "Cup" gives
// nothing.
std::optional<BlockIdea> BlockIdeas::Parse(const std::string& name) {
    for (const auto& [idea, plural] : kNames)
        if (name == plural || name + "s" == plural) return idea;
    return std::nullopt;
}

std::string BlockIdeas::List() {
    std::string list;
    for (const auto& [idea, name] : kNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// Names the passing kinds, so a kind added to the enum counts as holding until it is excluded
// here.
bool BlockIdeas::Holds(BlockIdea idea) {
    return idea != BlockIdea::Zigzag && idea != BlockIdea::Ring && idea != BlockIdea::Ramp;
}

}  // namespace tavimo
