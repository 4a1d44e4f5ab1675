#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Texture2D.h"

namespace {

struct BadTexture {
    const char* name;
    int width;
    int height;
    std::size_t bytes;
    const char* reason;
};

// A texture whose pixels do not match its size is refused with the sizes in the message,
// never read past its end.
TEST(Texture2DTest, PixelsThatDoNotFillTheSizeAreRefused) {
    const BadTexture cases[] = {
        {"too few bytes", 2, 2, 15, "15 bytes"},
        {"too many bytes", 1, 1, 8, "needs 4"},
        {"zero wide", 0, 4, 0, "not positive"},
        {"negative height", 4, -1, 0, "not positive"},
    };
    for (const BadTexture& c : cases) {
        try {
            engine::Texture2D texture(c.width, c.height, std::vector<std::uint8_t>(c.bytes));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(Texture2DTest, EveryTextureHasItsOwnSerial) {
    const engine::Texture2D a(1, 1, {1, 2, 3, 4});
    const engine::Texture2D b(1, 1, {1, 2, 3, 4});
    EXPECT_NE(a.GetSerial(), b.GetSerial());
}

}  // namespace
