// The time each file reader takes over a generated file of a few MB: a scene (read, validated and built), a clip, a
// model, a material library and a sound. Prints the size and the median of five reads of each.
#include "BenchUtil.h"
#include "platform/PlatformTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/SceneReader.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ObjModel.h"

#include <cstdio>
#include <functional>

namespace {

// Whole objects are appended until the text reaches the size, so it overshoots by less than one
// object plus the closing brackets. Each has its own id and x position.
std::string sceneText(size_t bytes) {
    std::string text = R"({"objects": [)";
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        text += i ? "," : "";
        text += R"({"id": "o)" + n + R"(", "name": "Rock )" + n + R"(", "position": [)" + n +
                R"(, 0.5, -2.25], "rotation": [0, 90, 0], "scale": [1, 1, 1], "components": [{"type": "BoxCollider"}],
                "children": [{"name": "Moss", "position": [0, 1, 0]}, {"name": "Moss", "position": [0, 2, 0]}]})";
    }
    return text + "]}";
}

std::string clipText(size_t bytes) {
    std::string text = R"({"name": "big", "length": 100000, "tracks": [{"path": "Body", "position": [)";
    // Appended piece by piece: GCC 12 warns falsely on chains of string + here.
    for (int k = 0; text.size() < bytes; ++k) {
        // The first number of each key rises by 0.01, so it stays below the length of 100000 until
        // ten million keys.
        text += k ? ",[" : "[";
        text += std::to_string(k * 0.01);
        text += ", 0.25, 1.5, -3.75]";
    }
    return text + "]}]}";
}

std::string objText(size_t bytes) {
    std::string text;
    const int side = 420;
    // All 420 x 420 vertices come first, about 2.6 MB whatever size is asked for; the limit only
    // cuts the faces short.
    for (int i = 0; i < side * side; ++i)
        text += "v " + std::to_string(i % side) + " 0.125 " + std::to_string(i / side) + "\n";
    for (int i = 0; text.size() < bytes && i < (side - 1) * (side - 1); ++i) {
        // OBJ indices start at 1. Cells run 419 to a row, one fewer than the vertices, so a + 1
        // never wraps: i = 419 gives 0 + 420 + 1 = 421, the second row's first vertex.
        const int a = i % (side - 1) + i / (side - 1) * side + 1;
        text += "f " + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + side) + "\n";
    }
    return text;
}

std::string mtlText(size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "newmtl m" + std::to_string(i) + "\nKd 0.5 0.25 0.125\nd 1\nmap_Kd textures/m.png\n";
    return text;
}

std::string wavBytes(size_t bytes) {
    // WAV numbers are little-endian, lowest byte first.
    const auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The explicit lengths keep the zero bytes, at which a plain C string would end.
    const std::string fmt = "fmt " + u32(16) + std::string("\x01\x00\x02\x00", 4) + u32(44100) + u32(44100 * 4) +
                            std::string("\x04\x00\x10\x00", 4);
    const std::string data(bytes, '\x11');
    // The RIFF size leaves out its own 8-byte header: "WAVE" (4), the format chunk (24), the data
    // chunk's header (8) and the samples.
    return "RIFF" + u32(static_cast<uint32_t>(4 + fmt.size() + 8 + data.size())) + "WAVE" + fmt + "data" +
           u32(static_cast<uint32_t>(data.size())) + data;
}

// The median of five runs of read, in milliseconds; -1 when a read fails.
double medianMs(const std::function<bool()>& read) {
    std::vector<double> samples;
    for (int i = 0; i < 5; ++i) {
        const double start = bench::nowUs();
        // Elapsed time on a steady clock is never negative, so -1 cannot be mistaken for a result.
        if (!read()) return -1;
        samples.push_back((bench::nowUs() - start) / 1000.0);
    }
    return bench::stats(samples).median;
}

} // namespace

int main(int argc, char** argv) {
    const auto bytes = static_cast<size_t>(bench::intArg(argc, argv, "--mb", 4)) << 20;
    mallard::LogCapture quiet;
    mallard::Engine engine;
    mallard::registerPlatformTypes(engine.types());
    // The inputs are made before any timing, so generating them is not part of the figures.
    const std::string scene = sceneText(bytes), clip = clipText(bytes), obj = objText(bytes), mtl = mtlText(bytes),
                      wav = wavBytes(bytes);
    const double sceneMs = medianMs([&] {
        mallard::SceneReader reader(engine, "big.json");
        if (!reader.read(scene, false)) return false;
        // build is called again until it reports the scene finished, so the sample covers reading
        // and all the building.
        while (!reader.build(4096)) {
        }
        return true;
    });
    const double clipMs = medianMs([&] {
        std::vector<std::string> errors;
        return mallard::AnimationClip::parse(clip, "big.json", errors).has_value();
    });
    const double objMs = medianMs([&] { return mallard::parseObj(obj, "big.obj").has_value(); });
    // A new library for each read means that no sample meets materials left by the one before.
    const double mtlMs = medianMs([&] { return mallard::MaterialLibrary().parse(mtl, "big.mtl"); });
    const double wavMs = medianMs([&] { return mallard::AudioClip::decodeWav(wav, "big", "big.wav").has_value(); });
    // Sizes are measured from the generated text, as they can differ from --mb.
    auto mb = [](const std::string& s) { return static_cast<double>(s.size()) / (1 << 20); };
    std::printf("file_readers scene_mb=%.1f scene_ms=%.1f clip_mb=%.1f clip_ms=%.1f obj_mb=%.1f obj_ms=%.1f "
                "mtl_mb=%.1f mtl_ms=%.1f wav_mb=%.1f wav_ms=%.1f\n",
                mb(scene), sceneMs, mb(clip), clipMs, mb(obj), objMs, mb(mtl), mtlMs, mb(wav), wavMs);
    // A failed reader still has its -1 printed above, and then fails the whole run.
    return sceneMs < 0 || clipMs < 0 || objMs < 0 || mtlMs < 0 || wavMs < 0 ? 1 : 0;
}
