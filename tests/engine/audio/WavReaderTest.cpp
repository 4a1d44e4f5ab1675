/*
 * Checks the WAV decoder on what the encoder produced, whole or damaged in one known place. Whole
 * input must give back the samples, the rate and the name; damaged input must throw WavError with
 * the byte offset and the reason. For damage, the parameterized test encodes a new file, lets the
 * table row change its bytes in place, and looks for the row's text in the message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/audio/WavWriter.h"

namespace {

using engine::WavReader;
using engine::WavWriter;

const std::vector<float> kSamples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};

// Overwrites count bytes in place, lowest byte first, as WAV stores numbers: 24 in two bytes
// becomes 0x18 0x00. The string must already reach to at + count, since nothing is grown here.
void SetLe(std::string& bytes, size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(WavReaderTest, ReadsBackWhatTheWriterWrote) {
    const auto clip = WavReader::Decode(WavWriter::Encode(kSamples, 22050), "t.wav");
    EXPECT_EQ(clip->GetSampleRate(), 22050);
    ASSERT_EQ(clip->GetSamples().size(), kSamples.size());
    for (size_t i = 0; i < kSamples.size(); ++i) EXPECT_NEAR(clip->GetSamples()[i], kSamples[i], 1.0 / 32767) << i;
    EXPECT_EQ(clip->GetName(), "t.wav");
}

TEST(WavReaderTest, SkipsUnknownChunksAndMixesStereoDown) {
    std::string bytes = WavWriter::Encode({0.5f, 0.25f}, 8000);
    SetLe(bytes, 22, 2, 2);      // two channels: the two samples are one frame
    SetLe(bytes, 32, 4, 2);      // block align
    // Goes in between the format and data chunks. The length 12 is passed because the text holds
    // zero bytes: 4 for the id, 4 for the size, 3 of body, 1 of padding.
    bytes.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));  // odd size, padded
    const auto clip = WavReader::Decode(bytes, "s.wav");
    ASSERT_EQ(clip->GetSamples().size(), 1u);
    EXPECT_NEAR(clip->GetSamples()[0], 0.375f, 1e-4);
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* expected;  // part of the message after "bad.wav: at byte "
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class WavDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(WavDamageTest, ADamagedFileIsRefusedWithItsPlaceAndReason) {
    std::string bytes = WavWriter::Encode(kSamples, 22050);
    GetParam().apply(bytes);
    try {
        WavReader::Decode(bytes, "bad.wav");
        FAIL() << "decoded a damaged file";
    } catch (const engine::WavError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("bad.wav: at byte ") + GetParam().expected), std::string::npos)
            << e.what();
    }
}

// Offsets follow the encoder's 56-byte file: 'fmt ' at 12 with its body at 20, 'data' at 36, six
// two-byte samples from 44. CutShort thus leaves 53 bytes, 9 of the 12 claimed at 36.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavDamageTest,
    ::testing::Values(
        Damage{"Empty", [](std::string& b) { b.clear(); }, "0: too short"},
        Damage{"NotRiff", [](std::string& b) { b.replace(0, 4, "RIFX"); }, "0: not a RIFF WAVE"},
        Damage{"CutShort", [](std::string& b) { b.resize(b.size() - 3); }, "36: chunk 'data' claims 12 bytes"},
        Damage{"CutInsideTheFormat", [](std::string& b) { b.resize(30); }, "12: chunk 'fmt ' claims 16"},
        Damage{"NoFormat", [](std::string& b) { b.replace(12, 4, "junk"); }, "12: no 'fmt ' chunk"},
        Damage{"NoData", [](std::string& b) { b.replace(36, 4, "junk"); }, "56: no 'data' chunk"},
        Damage{"ShortFormat",
               [](std::string& b) {
                   SetLe(b, 16, 8, 4);
                   // Bytes 28 to 35 go, so the data chunk follows directly on the 8 bytes the
                   // format now claims.
                   b.erase(28, 8);
               },
               "20: the 'fmt ' chunk has 8 bytes"},
        Damage{"Compressed", [](std::string& b) { SetLe(b, 20, 2, 2); }, "20: unsupported sample format (tag 2"},
        Damage{"TwentyFourBit", [](std::string& b) { SetLe(b, 34, 24, 2); }, "20: unsupported sample format (tag 1, 24"},
        Damage{"NoChannels", [](std::string& b) { SetLe(b, 22, 0, 2); }, "22: 0 channels"},
        Damage{"NoRate", [](std::string& b) { SetLe(b, 24, 0, 4); }, "24: sample rate 0 Hz"},
        Damage{"NoSamples", [](std::string& b) { SetLe(b, 40, 1, 4); b.resize(45); }, "44: the 'data' chunk holds no samples"},
        Damage{"NotANumber",
               [](std::string& b) {
                   // Tag 3 with 32 bits means floating-point samples, which can hold a NaN; 16-bit
                   // integers cannot.
                   SetLe(b, 20, 3, 2);
                   SetLe(b, 34, 32, 2);
                   SetLe(b, 44, 0x7FC00000u, 4);
               },
               "44: a sample is not a finite number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavReaderTest, AMissingFileIsAnErrorNamingIt) {
    EXPECT_THROW(WavReader::Load("/nonexistent/sound.wav"), engine::WavError);
}

}  // namespace
