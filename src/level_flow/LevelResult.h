#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mallard {
class Image;
class SceneObject;
class Text;
} // namespace mallard

// The result screens' words: the success panel shows the time the level took, the coins it earned and one to three
// stars by that time against the level's own length (LevelProgress::parSeconds); the best time and stars of each
// level are kept under keys of our own ("Best.Time.N", "Best.Stars.N"; the design's keys keep their meaning). The
// failure panel says why the level was lost. Put it on the manager object beside the GameManager and LevelProgress.
class LevelResult : public mallard::Component {
    MALLARD_COMPONENT(LevelResult)

public:
    mallard::Ref<mallard::Text> SuccessText;
    std::vector<mallard::Ref<mallard::Image>> Stars; // three, left to right
    mallard::SpriteAsset StarOn;
    mallard::SpriteAsset StarOff;
    mallard::Ref<mallard::Text> FailReason;
    mallard::Ref<mallard::SceneObject> PlayControls; // the level's time counts while these show

    void update() override;

    // 3 within the level's length, 2 within twice it, else 1.
    static int32_t starsFor(float seconds, float parSeconds);
    static std::string bestTimeKey(int32_t level);  // whole seconds; absent: never won
    static std::string bestStarsKey(int32_t level); // 1..3; absent: never won
    // "1:05".
    static std::string clock(int32_t seconds);

    float playedSeconds() const { return played_; }

private:
    void showSuccess();
    std::string failureReason() const;

    float played_ = 0.0f;
    bool successShown_ = false;
    bool failureShown_ = false;
    bool skipOffered_ = false;
};
