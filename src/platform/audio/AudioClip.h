#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

// A decoded sound: interleaved signed 16-bit samples, as the mixer backends play them.
struct AudioClip {
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    double lengthSeconds() const;

    // Reads an uncompressed PCM WAV file (8 or 16 bits, mono or stereo). Logs one line naming the file and
    // returns nothing when the file is missing or not such a WAV.
    static std::optional<AudioClip> loadWav(const std::filesystem::path& file, std::string name);
    // The same for a WAV file's bytes already in memory; fileLabel names the file in the error.
    static std::optional<AudioClip> decodeWav(std::string_view bytes, std::string name, const std::string& fileLabel);
};

} // namespace mallard
