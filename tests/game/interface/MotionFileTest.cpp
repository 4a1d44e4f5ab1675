// The interface's motion as data: the shipped file's clips, and damaged files refused with
// their name, the JSON path of the fault and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/look/MotionFile.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorLibrary.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

const std::string kShipped = std::string(TAVIMO_CONTENT_DIR) + "/interface/motion.json";

// Throws when a name is missing, so the test fails with that name instead of following a null
// pointer. The clip returned lives inside the controllers passed in, which must outlive it.
const engine::AnimatorClip& ClipOf(const MotionFile::Controllers& controllers, const std::string& controller,
                                   const std::string& trigger) {
    const auto it = controllers.find(controller);
    if (it == controllers.end()) throw std::runtime_error("no controller " + controller);
    const engine::AnimatorClip* clip = it->second.Find(engine::Animator::StringToHash(trigger));
    if (!clip) throw std::runtime_error("no clip " + trigger + " in " + controller);
    return *clip;
}

// What each trigger does at given moments: a press dips and comes back, a pop swells and
// comes back, a panel springs in from small and see-through and fades out when hidden, and
// the dim behind a panel only fades.
TEST(MotionFileTest, TheShippedClipsMoveAsTheInterfaceNeeds) {
    const MotionFile::Controllers controllers = MotionFile::Read(kShipped);
    const struct {
        const char* controller;
        const char* trigger;
        double at;
        float scale;
        float alpha;
    } cases[] = {
        {"default", "Pressed", 0.0, 1.0f, 1.0f},      {"default", "Pressed", 0.07, 0.9f, 1.0f},
        {"default", "Pressed", 1.0, 1.0f, 1.0f},      {"default", "TriggerPop", 0.1, 1.25f, 1.0f},
        {"default", "TriggerPop", 1.0, 1.0f, 1.0f},   {"default", "TriggerShow", 0.0, 0.7f, 0.0f},
        {"default", "TriggerShow", 0.22, 1.05f, 1.0f}, {"default", "TriggerShow", 1.0, 1.0f, 1.0f},
        {"default", "TriggerHide", 1.0, 0.85f, 0.0f}, {"fade", "TriggerShow", 0.0, 1.0f, 0.0f},
        {"fade", "TriggerShow", 1.0, 1.0f, 1.0f},     {"fade", "TriggerHide", 1.0, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Each case names a moment in seconds and the pose expected there; a scale or alpha of 1
        // means the element looks as it does at rest.
        const engine::AnimatorClip::Pose pose = ClipOf(controllers, c.controller, c.trigger).Sample(c.at);
        EXPECT_NEAR(pose.scale, c.scale, 1e-4f) << c.controller << " " << c.trigger << " at " << c.at;
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f) << c.controller << " " << c.trigger << " at " << c.at;
    }
    // Between keys the value eases: half way up the show's fade, but not yet opaque.
    const float rising = ClipOf(controllers, "default", "TriggerShow").Sample(0.08).alpha;
    // The wide bounds leave the easing open but rule out a curve that jumps straight from 0 to 1.
    EXPECT_GT(rising, 0.2f);
    EXPECT_LT(rising, 0.8f);
    // The stars pop in one after another once the card has landed, each from nothing.
    double previousStart = 0.0;
    for (const char* star : {"star-1", "star-2", "star-3"}) {
        const engine::AnimatorClip& clip = ClipOf(controllers, star, "TriggerShow");
        EXPECT_EQ(clip.Sample(0.0).scale, 0.0f) << star;
        // Steps through the clip 10 ms at a time to the first moment the star has any size, so the
        // start found is at most one step late. The scan relies on the scale leaving zero at some
        // point.
        double start = 0.0;
        while (clip.Sample(start).scale == 0.0f) start += 0.01;
        // For the first star the bound is 0.2 s, as previousStart is still 0; each later star must
        // also start strictly after the one before.
        EXPECT_GT(start, std::max(previousStart, 0.2)) << star << " after the one before and after the card";
        EXPECT_EQ(clip.Sample(clip.Length()).scale, 1.0f) << star;
        EXPECT_LE(clip.Length(), 0.8f) << "short enough not to hold a player up";
        previousStart = start;
    }
}

TEST(MotionFileTest, RegisteringMakesTheControllersPlayable) {
    MotionFile::Register(kShipped);
    // Fatal on failure, because the next line dereferences the controller found.
    ASSERT_NE(engine::AnimatorLibrary::Find("default"), nullptr);
    EXPECT_NE(engine::AnimatorLibrary::Find("default")->Find(engine::Animator::StringToHash("Pressed")), nullptr);
    // The library is static, so the registered controllers are removed before other tests run.
    engine::AnimatorLibrary::Clear();
}

// Returns the message of the refusal. Text that parses gives "(accepted)", which matches none of
// the expected messages, so a damaged file let through fails its case and says so.
std::string Refusal(const std::string& text) {
    try {
        MotionFile::Parse(text, "motion.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(accepted)";
}

// Wraps a clip in an otherwise valid file, so the clip holds the only fault and its path begins
// with /controllers/default/Pressed.
std::string File(const std::string& clip) {
    return R"({"format": 1, "controllers": {"default": {"Pressed": )" + clip + "}}}";
}

TEST(MotionFileTest, ADamagedFileIsRefusedWithItsPlaceAndReason) {
    // The numbers in a path count from zero: first the key within its curve, then the place within
    // the key, 0 for the time and 1 for the value. In the curve [0, 1], [0.2, 0.9], [0.1, 1] the
    // third key's time falls back from 0.2 to 0.1, so the fault is at scale/2/0.
    const struct {
        const char* what;
        std::string text;
        const char* refusal;
    } cases[] = {
        {"not JSON", "{\"format\": 1,", "motion.json: not valid JSON"},
        {"another format", R"({"format": 2, "controllers": {}})", "motion.json:/format: this build reads motion files of format 1, not 2"},
        {"no controllers", R"({"format": 1})", "motion.json:/controllers: missing"},
        {"a key given twice", R"({"format": 1, "format": 1, "controllers": {}})", "motion.json:/format: the key 'format' is given twice"},
        {"an empty controller", R"({"format": 1, "controllers": {"fade": {}}})", "motion.json:/controllers/fade: expected a controller"},
        {"an unknown curve", File(R"({"spin": [[0, 1]]})"), "motion.json:/controllers/default/Pressed/spin: unknown key 'spin'"},
        {"a clip with no curve", File("{}"), "motion.json:/controllers/default/Pressed: a clip needs a scale curve"},
        {"an empty curve", File(R"({"scale": []})"), "motion.json:/controllers/default/Pressed/scale: a curve needs at least one key"},
        {"a key of three numbers", File(R"({"scale": [[0, 1, 2]]})"), "motion.json:/controllers/default/Pressed/scale/0: expected a key"},
        {"a time that does not rise", File(R"({"scale": [[0, 1], [0.2, 0.9], [0.1, 1]]})"),
         "motion.json:/controllers/default/Pressed/scale/2/0: key times must rise: 0.1 comes after 0.2"},
        {"a time far too late", File(R"({"alpha": [[0, 1], [30, 0]]})"),
         "motion.json:/controllers/default/Pressed/alpha/1/0: a key's time is 0 to 3 seconds, not 30"},
        {"an alpha above one", File(R"({"alpha": [[0, 1.5]]})"), "motion.json:/controllers/default/Pressed/alpha/0/1: an alpha is 0 to 1, not 1.5"},
        {"a negative scale", File(R"({"scale": [[0, -1]]})"), "motion.json:/controllers/default/Pressed/scale/0/1: a scale is 0 to 4, not -1"},
        {"a value that is no number", File(R"({"scale": [[0, "big"]]})"),
         "motion.json:/controllers/default/Pressed/scale/0/1: expected a number"},
    };
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: name, path and reason must agree, while any text after them is left open.
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.text).rfind(c.refusal, 0), 0u) << c.what << ": " << Refusal(c.text);
}

TEST(MotionFileTest, AMissingFileIsNamed) {
    test::TempDir dir;
    // Only the path is made up here; no file is written to it, so the read has to fail.
    const std::string path = dir.Sub("motion.json");
    try {
        MotionFile::Read(path);
        FAIL() << "a missing file was read";
    } catch (const std::runtime_error& e) {
        // The message must open with the full path as it was passed in, not just the file's name.
        EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace tavimo
