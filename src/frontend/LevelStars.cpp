#include "frontend/LevelStars.h"

#include "level_flow/LevelResult.h"
#include "level_flow/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(LevelStars,
                         {.fields = {field<&LevelStars::levelCanvas>("levelCanvas").required(),
                                     field<&LevelStars::StarOn>("StarOn"), field<&LevelStars::StarOff>("StarOff"),
                                     field<&LevelStars::CoinsText>("CoinsText")}});

void LevelStars::start() {
    const SettingsStore& store = engine().service<SettingsStore>();
    if (CoinsText) CoinsText->text = std::to_string(store.getInt(StoredProgress::TotalMoney));
    if (!levelCanvas) return;
    for (int i = 0; i < levelCanvas->childCount(); ++i) {
        SceneObject& button = levelCanvas->child(i);
        SceneObject* stars = nullptr;
        for (int c = 0; c < button.childCount(); ++c)
            if (button.child(c).name == "Stars") stars = &button.child(c);
        if (!stars) continue;
        const int32_t best = store.getInt(LevelResult::bestStarsKey(i));
        stars->setActive(best > 0);
        for (int s = 0; s < stars->childCount(); ++s)
            if (auto* image = stars->child(s).getComponent<Image>()) image->sprite = s < best ? StarOn : StarOff;
    }
}
