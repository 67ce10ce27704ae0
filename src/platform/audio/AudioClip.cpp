/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. loadWav reads the file and hands
 * its bytes to decodeWav, which runs parse over the chunks; checkFormat vets the fmt chunk and
 * decode converts the data chunk. Failures inside the bytes travel up as a reason text, empty for
 * success, and decodeWav logs that reason in one place.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"

#include <cstring>

namespace mallard {
namespace {

// Sounds are short: anything bigger is not one of ours and is refused before it is read.
constexpr size_t kMaxSoundBytes = size_t{32} << 20;

// Reads little-endian whatever the byte order of the machine. The top byte is widened to unsigned
// first, because a value of 128 or more shifted by 24 does not fit a signed int.
uint32_t readU32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t readU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// The reason the format is not one we play, or empty.
std::string checkFormat(const uint8_t* chunk, uint32_t size, Format& format) {
    // The fields read below end at byte 16, so this check has to come first. chunk points at the
    // body, past the 8-byte chunk header.
    if (size < 16) return "fmt chunk too short";
    if (readU16(chunk) != 1) return "not uncompressed PCM";
    format.channels = readU16(chunk + 2);
    format.sampleRate = static_cast<int>(readU32(chunk + 4));
    format.bits = readU16(chunk + 14);
    if (format.channels < 1 || format.channels > 2) return "needs 1 or 2 channels";
    if (format.bits != 8 && format.bits != 16) return "needs 8 or 16 bits per sample";
    // A rate too large for int turns negative in the cast above and is refused here as well.
    if (format.sampleRate < 1000 || format.sampleRate > 192000) return "sample rate out of range";
    return {};
}

std::vector<int16_t> decode(const uint8_t* data, uint32_t size, int bits) {
    std::vector<int16_t> samples;
    if (bits == 8) {
        samples.reserve(size);
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (uint32_t i = 0; i < size; ++i)
            samples.push_back(static_cast<int16_t>((data[i] - 128) << 8));
    } else {
        samples.reserve(size / 2);
        for (uint32_t i = 0; i + 1 < size; i += 2)
            samples.push_back(static_cast<int16_t>(readU16(data + i)));
    }
    return samples;
}

// Walks the RIFF chunks; the reason the bytes are not a playable WAV, or empty.
std::string parse(std::string_view text, AudioClip& clip) {
    const std::basic_string_view<uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    Format format;
    bool haveFormat = false;
    // Starts after the 12-byte RIFF header. The condition guarantees a whole chunk header, and it
    // also keeps the subtraction in the size check below from wrapping around.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = readU32(chunk + 4);
        if (size > bytes.size() - at - 8) return "chunk runs past the end of the file";
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (std::string error = checkFormat(chunk + 8, size, format); !error.empty()) return error;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return "data before the fmt chunk";
            // A 16-bit stereo frame takes 2 * 16 / 8 = 4 bytes, so 10 bytes of data are refused.
            // checkFormat has already ruled out a zero divisor.
            if (size % static_cast<uint32_t>(format.channels * format.bits / 8) != 0) return "partial sample frame";
            clip.sampleRate = format.sampleRate;
            clip.channels = format.channels;
            clip.samples = decode(chunk + 8, size, format.bits);
            // The first data chunk ends the walk; chunks after it are not looked at.
            return clip.samples.empty() ? "no samples" : "";
        }
        // Chunks of other kinds are stepped over here: one with a 5-byte body advances by 8 + 5 +
        // 1 = 14.
        at += 8 + size + (size & 1); // chunks are padded to an even size
    }
    return "no data chunk";
}

} // namespace

double AudioClip::lengthSeconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0;
    // samples counts every channel separately: 88200 samples in stereo at 44100 Hz last 1 second.
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

std::optional<AudioClip> AudioClip::loadWav(const std::filesystem::path& file, std::string name) {
    const std::optional<std::string> bytes = readTextFile(file, kMaxSoundBytes);
    if (!bytes) return std::nullopt;
    return decodeWav(*bytes, std::move(name), file.string());
}

std::optional<AudioClip> AudioClip::decodeWav(std::string_view bytes, std::string name, const std::string& fileLabel) {
    AudioClip clip;
    clip.name = std::move(name);
    const std::string reason = parse(bytes, clip);
    // parse may have filled in part of the clip before failing, so the clip is handed out only
    // when there is no reason.
    if (reason.empty()) return clip;
    Log::error(printable("sound clip \"" + clip.name + "\": " + fileLabel + ": " + reason));
    return std::nullopt;
}

} // namespace mallard
