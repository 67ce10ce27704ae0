#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <string>
#include <vector>

// The cross-promotion banner of the level's success screen: each success screen of a run shows the next of the
// publisher's other games, and a tap opens that game's store page.
class SuccessBanner : public mallard::Component {
    MALLARD_COMPONENT(SuccessBanner)

public:
    mallard::Ref<mallard::Image> BannerImage;
    std::vector<mallard::SpriteAsset> BannerSprites; // one per promoted game
    std::vector<std::string> Bannerurl;              // store package identifiers: entry i is the game of sprite i

    // The index of the next sprite to show, shared by every promotion banner. Never stored: each run of the
    // program starts the rotation again at 0.
    static inline int32_t BannerNo = 0;

    // Shows the next sprite; the first time the banner's object is active in a level scene.
    void start() override;
    // Opens the store page of the game whose picture is on screen (entry BannerNo - 1).
    void BannerLink();
};
