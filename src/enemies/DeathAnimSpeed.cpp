#include "enemies/DeathAnimSpeed.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(DeathAnimSpeed, {.fields = {field<&DeathAnimSpeed::destroytime>("destroytime")}});

namespace {

constexpr const char* kDeathClip = "Scorpion_die";
constexpr float kDeathClipSpeed = 0.3f;

} // namespace

void DeathAnimSpeed::onEnabled() {
    // Whether the clip starts by itself is the clip player's own setting; only its speed is set here.
    if (auto* player = clips_.find(*this)) player->setSpeed(kDeathClip, kDeathClipSpeed);
    engine().destroy(gameObject(), destroytime);
}
