/*
 * Stores the level in ID, hides the entries of Player, then shows the first one and keeps it in
 * activeplayer for ActivePlayer() to return.
 */
#include "player/PlayerActive.h"

#include "level_flow/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(PlayerActive, {.fields = {field<&PlayerActive::Player>("Player"),
                                                   field<&PlayerActive::activeplayer>("activeplayer"),
                                                   field<&PlayerActive::PlayerMaterial>("PlayerMaterial"),
                                                   field<&PlayerActive::ID>("ID")}});

void PlayerActive::start() {
    ID = StoredProgress::levelToPlay(engine().service<SettingsStore>());
    // Hiding comes before showing, so the first entry ends active even when it is listed twice.
    for (const Ref<SceneObject>& player : Player)
        if (player) player->setActive(false);
    // Whatever the stored level, the first player is the one played.
    if (Player.empty() || !Player.front()) {
        // The other entries are already hidden here, and activeplayer keeps its earlier value.
        Log::error("PlayerActive on \"" + gameObject().name + "\": Player has no first entry; no player is active");
        return;
    }
    Player.front()->setActive(true);
    activeplayer = Player.front();
}
