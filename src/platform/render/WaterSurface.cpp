#include "platform/render/WaterSurface.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(WaterSurface, {.fields = {field<&WaterSurface::waveHeight>("waveHeight"),
                                                   field<&WaterSurface::waveLength>("waveLength"),
                                                   field<&WaterSurface::waveSpeed>("waveSpeed"),
                                                   field<&WaterSurface::deepColor>("deepColor"),
                                                   field<&WaterSurface::glancingColor>("glancingColor")}});

namespace {

// The second train runs across the first, shorter and slower, so the crests never line up into stripes. The
// shader holds the same constants.
constexpr glm::vec2 kFirstDirection{0.8f, 0.6f};
constexpr glm::vec2 kSecondDirection{-0.6f, 0.8f};
constexpr float kSecondScale = 1.7f;

} // namespace

glm::vec3 WaterSurface::shaderWaves() const {
    const float length = waveLength > 1e-3f ? waveLength : 1e-3f;
    const float k = glm::two_pi<float>() / length;
    return {waveHeight, k, k * waveSpeed};
}

float WaterSurface::wrappedTime(double time) const {
    const glm::vec3 w = shaderWaves();
    if (!(w.z > 0.0f)) return 0.0f;
    // Both trains advance their phase by w.z per second, so both repeat after 2 pi / w.z seconds.
    const double period = glm::two_pi<double>() / static_cast<double>(w.z);
    return static_cast<float>(std::fmod(time, period));
}

float WaterSurface::heightAt(glm::vec2 point, double time) const {
    const glm::vec3 w = shaderWaves();
    const float t = wrappedTime(time);
    const float first = std::sin(glm::dot(kFirstDirection, point) * w.y - w.z * t);
    const float second = std::sin(glm::dot(kSecondDirection, point) * w.y * kSecondScale - w.z * t);
    return w.x * (0.6f * first + 0.4f * second);
}

} // namespace mallard
