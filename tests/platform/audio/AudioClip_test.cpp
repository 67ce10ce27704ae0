/*
 * Checks the WAV loader against files built byte by byte. The helpers nest: number writers feed
 * the chunk builders, riff() wraps the chunks, and the fixture writes the result to a temporary
 * file for loadWav. Good files are compared sample by sample, and bad ones must give no clip and
 * one error line. A last test loads the sounds that ship with the game.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace mallard {
namespace {

namespace fs = std::filesystem;

// WAV numbers are little-endian, lowest byte first: 1000 becomes E8 03 00 00. The braces build the
// string from a list of chars, so zero bytes are kept.
std::string u32(uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string u16(uint16_t v) {
    return {char(v), char(v >> 8)};
}

std::string fmtChunk(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    // Bytes in one sample frame over all channels: 2 channels of 16 bits give 4, and at 8000 Hz
    // that makes 32000 bytes a second.
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return "fmt " + u32(16) + u16(format) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits);
}

std::string riff(const std::string& chunks) {
    // The size counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size field
    // itself.
    return "RIFF" + u32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string dataChunk(const std::string& bytes) {
    return "data" + u32(static_cast<uint32_t>(bytes.size())) + bytes;
}

class WavFile : public testing::Test {
protected:
    fs::path write(const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it. A second write replaces the first.
        std::ofstream(file_, std::ios::binary) << bytes;
        return file_;
    }
    // Must stay above file_, whose initializer uses it.
    test::TempFolder folder_;
    fs::path file_ = folder_ / "clip.wav";
    LogCapture log_;
};

TEST_F(WavFile, DecodesSixteenAndEightBitPcm) {
    auto clip16 = AudioClip::loadWav(write(riff(fmtChunk(1, 2, 8000, 16) + dataChunk(u16(1000) + u16(65535)))), "a");
    ASSERT_TRUE(clip16);
    EXPECT_EQ(clip16->channels, 2);
    EXPECT_EQ(clip16->sampleRate, 8000);
    // 65535 has all 16 bits set, which is -1 as a signed sample. The two samples form one stereo
    // frame, hence a length of 1/8000 s.
    EXPECT_EQ(clip16->samples, (std::vector<int16_t>{1000, -1}));
    EXPECT_DOUBLE_EQ(clip16->lengthSeconds(), 1.0 / 8000);

    // An odd-sized chunk before the data is padded to an even size; 8-bit samples are unsigned around 128.
    const std::string list = "LIST" + u32(3) + "abc" + std::string(1, '\0');
    // The length of 3 is given because the data contains a zero byte, where a plain C string would
    // end.
    auto clip8 = AudioClip::loadWav(
        write(riff(fmtChunk(1, 1, 8000, 8) + list + dataChunk(std::string("\x80\xff\x00", 3)))), "b");
    ASSERT_TRUE(clip8);
    // Each byte has 128 taken off and is scaled by 256: 128 gives 0, 255 gives 32512 and 0 gives
    // -32768.
    EXPECT_EQ(clip8->samples, (std::vector<int16_t>{0, 127 << 8, -128 << 8}));
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(WavFile, RefusesWhatItCannotPlayWithOneLineNamingTheFile) {
    // Each reason is the exact end of the logged line. For the partial frame, a stereo 16-bit
    // frame takes 4 bytes, so 6 bytes make one and a half. The overrun declares 1000 bytes but
    // holds 2.
    const struct {
        const char* reason;
        std::string bytes;
    } cases[] = {
        {"not a RIFF WAVE file", "ID3 an mp3 perhaps"},
        {"not uncompressed PCM", riff(fmtChunk(3, 1, 8000, 16) + dataChunk("abcd"))},
        {"needs 8 or 16 bits per sample", riff(fmtChunk(1, 1, 8000, 24) + dataChunk("abc"))},
        {"needs 1 or 2 channels", riff(fmtChunk(1, 6, 8000, 16) + dataChunk(std::string(12, 'a')))},
        {"no data chunk", riff(fmtChunk(1, 1, 8000, 16))},
        {"data before the fmt chunk", riff(dataChunk("ab") + fmtChunk(1, 1, 8000, 16))},
        {"chunk runs past the end of the file", riff(fmtChunk(1, 1, 8000, 16) + "data" + u32(1000) + "ab")},
        {"partial sample frame", riff(fmtChunk(1, 2, 8000, 16) + dataChunk("abcdef"))},
        {"no samples", riff(fmtChunk(1, 1, 8000, 16) + dataChunk(""))},
    };
    for (const auto& c : cases) {
        log_.clear();
        EXPECT_FALSE(AudioClip::loadWav(write(c.bytes), "bad")) << c.reason;
        ASSERT_EQ(log_.errors().size(), 1u) << c.reason;
        EXPECT_EQ(log_.errors()[0], "sound clip \"bad\": " + file_.string() + ": " + c.reason);
    }
}

TEST(ShippedSounds, EveryFileIsAPlayableClip) {
    LogCapture log;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(MALLARD_ASSET_DIR) / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        ++count;
        const auto clip = AudioClip::loadWav(entry.path(), entry.path().stem().string());
        ASSERT_TRUE(clip) << entry.path();
        EXPECT_GT(clip->lengthSeconds(), 0.02) << entry.path();
        EXPECT_LT(clip->lengthSeconds(), 10.0) << entry.path() << ": sounds are short";
    }
    // Without this, a folder with no WAV files would pass.
    EXPECT_GT(count, 0);
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
} // namespace mallard
