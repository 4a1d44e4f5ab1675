/*
 * Decodes a WAV file held in memory into a mono clip of floats in [-1, 1]. Decode checks the RIFF
 * header, FindChunks locates the format and data chunks, ReadFormat validates the first, and
 * ReadSamples converts the second with it. The order matters: the later steps index the bytes
 * without checking, relying on the spans and sample sizes that the earlier ones have proved. Each
 * failure leaves as a WavError, so no partly read clip is returned.
 */
#include "engine/audio/WavReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
};

struct Span {
    std::size_t at;
    std::size_t size;
};

[[noreturn]] void Fail(const std::string& name, std::size_t at, const std::string& reason) {
    throw WavError(name + ": at byte " + std::to_string(at) + ": " + reason);
}

// Builds a little-endian number from its highest byte down: the bytes 44 AC (hex) give 0xAC44,
// which is 44100. The cast to unsigned char keeps bytes above 127 from being sign-extended. The
// caller must make sure that `count` bytes exist at `at`.
std::uint32_t Le(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// ReadSamples depends on these limits: they keep the frame size above zero, so its division is
// valid, and leave ReadSample just three layouts to tell apart by `bits`. The offsets added to
// `at` point the error at the field that is wrong.
void CheckFormat(const Format& f, std::size_t at, const std::string& name) {
    const bool pcm = f.tag == kPcm && (f.bits == 8 || f.bits == 16);
    const bool flt = f.tag == kFloat && f.bits == 32;
    if (!pcm && !flt)
        Fail(name, at,
             "unsupported sample format (tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
                 " bits): 8- or 16-bit PCM or 32-bit float only");
    if (f.channels < 1 || f.channels > 2) Fail(name, at + 2, std::to_string(f.channels) + " channels: 1 or 2 only");
    if (f.rate < 1000 || f.rate > 384000) Fail(name, at + 4, "sample rate " + std::to_string(f.rate) + " Hz is not plausible");
}

Format ReadFormat(const std::string& bytes, Span chunk, const std::string& name) {
    // The last field read below is two bytes at offset 14, so 16 bytes cover them all.
    if (chunk.size < 16) Fail(name, chunk.at, "the 'fmt ' chunk has " + std::to_string(chunk.size) + " bytes, 16 needed");
    Format f{static_cast<std::uint16_t>(Le(bytes, chunk.at, 2)), static_cast<std::uint16_t>(Le(bytes, chunk.at + 2, 2)),
             Le(bytes, chunk.at + 4, 4), static_cast<std::uint16_t>(Le(bytes, chunk.at + 14, 2))};
    // The extensible header names its real format in the first two bytes of a GUID.
    if (f.tag == kExtensible && chunk.size >= 40) f.tag = static_cast<std::uint16_t>(Le(bytes, chunk.at + 24, 2));
    CheckFormat(f, chunk.at, name);
    return f;
}

float ReadSample(const std::string& bytes, std::size_t at, const Format& f, const std::string& name) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes 127/128.
    if (f.bits == 8) return (static_cast<float>(static_cast<unsigned char>(bytes[at])) - 128.0f) / 128.0f;
    // Going through int16_t restores the sign: 0x8000 becomes -32768 and so -1.
    if (f.bits == 16) return static_cast<float>(static_cast<std::int16_t>(Le(bytes, at, 2))) / 32768.0f;
    const std::uint32_t raw = Le(bytes, at, 4);
    float value = 0.0f;
    std::memcpy(&value, &raw, sizeof value);
    // One NaN would silence every sound mixed with it.
    if (!std::isfinite(value)) Fail(name, at, "a sample is not a finite number");
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

// A trailing part of a frame, as a cut-off copy leaves, is dropped.
std::vector<float> ReadSamples(const std::string& bytes, Span data, const Format& f, const std::string& name) {
    const std::size_t sampleBytes = f.bits / 8u;
    const std::size_t frameBytes = sampleBytes * f.channels;
    // The division rounds down: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 samples and
    // leave 2 bytes unread.
    std::vector<float> samples(data.size / frameBytes);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < f.channels; ++c) sum += ReadSample(bytes, data.at + i * frameBytes + c * sampleBytes, f, name);
        // Averaging instead of adding keeps a stereo mix within [-1, 1].
        samples[i] = sum / static_cast<float>(f.channels);
    }
    if (samples.empty()) Fail(name, data.at, "the 'data' chunk holds no samples");
    return samples;
}

struct Chunks {
    std::optional<Span> format;
    std::optional<Span> data;
};

Chunks FindChunks(const std::string& bytes, const std::string& name) {
    Chunks found;
    // The chunks start after "RIFF", a four-byte size and "WAVE"; that size is not used, as the
    // real byte count sets the limit.
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string id = bytes.substr(pos, 4);
        const std::size_t size = Le(bytes, pos + 4, 4);
        const std::size_t body = pos + 8;
        // The loop condition guarantees 8 header bytes, so this subtraction cannot wrap below
        // zero; comparing against what is left also avoids adding a huge size to `body`.
        if (size > bytes.size() - body)
            Fail(name, pos,
                 "chunk '" + id + "' claims " + std::to_string(size) + " bytes but the file has " +
                     std::to_string(bytes.size() - body) + " left: it is cut short");
        // If an id occurs twice, the later chunk replaces the earlier one.
        if (id == "fmt ") found.format = Span{body, size};
        if (id == "data") found.data = Span{body, size};
        // A 5-byte chunk at 12 has its body at 20 and its successor at 26. If the last pad byte is
        // absent, `pos` passes the end and the loop simply stops.
        pos = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return found;
}

}  // namespace

std::shared_ptr<const AudioClip> WavReader::Decode(const std::string& bytes, const std::string& name) {
    if (bytes.size() < 12) Fail(name, 0, "too short for a WAV file (" + std::to_string(bytes.size()) + " bytes)");
    if (bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) Fail(name, 0, "not a RIFF WAVE file");
    const Chunks chunks = FindChunks(bytes, name);
    if (!chunks.format) Fail(name, 12, "no 'fmt ' chunk");
    if (!chunks.data) Fail(name, bytes.size(), "no 'data' chunk");
    // The format is read only after the walk has finished, so the two chunks may come in either
    // order.
    const Format format = ReadFormat(bytes, *chunks.format, name);
    return std::make_shared<AudioClip>(name, ReadSamples(bytes, *chunks.data, format, name), static_cast<int>(format.rate));
}

std::shared_ptr<const AudioClip> WavReader::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw WavError(path.string() + ": cannot read the sound file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Decode(bytes.str(), path.string());
}

}  // namespace engine
