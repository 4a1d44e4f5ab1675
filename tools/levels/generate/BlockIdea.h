#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tavimo {

// The kinds of building block a generated level is made of. The holding ones keep a group of
// balls (or a dropper's batches) behind a pin; the passing ones only steer balls that fall
// onto them.
enum class BlockIdea { Cup, Funnel, Ledge, Chamber, Snail, Dropper, Zigzag, Ring, Ramp };

class BlockIdeas {
public:
    BlockIdeas() = delete;

    static const std::vector<BlockIdea>& All();
    // The plural the command line and the index use: "cups", "funnels", …
    static std::string Name(BlockIdea idea);
    // "cups" or "cup"; empty for a name that is no idea.
    static std::optional<BlockIdea> Parse(const std::string& name);
    // "cups, funnels, …": every name, for a message.
    static std::string List();
    static bool Holds(BlockIdea idea);
};

}  // namespace tavimo
