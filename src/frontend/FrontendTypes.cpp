#include "frontend/FrontendTypes.h"

#include "frontend/CLManager.h"
#include "frontend/LevelMusic.h"
#include "frontend/LevelStars.h"
#include "frontend/LoadingBeforeMenu.h"
#include "frontend/LoadingScript.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuManager.h"
#include "frontend/MusicOn.h"

namespace mallard {

void registerFrontendTypes(TypeRegistry& registry) {
    registry.add(LoadingBeforeMenu::staticType());
    registry.add(LevelStars::staticType());
    registry.add(MenuManager::staticType());
    registry.add(MainMenu::staticType());
    registry.add(MusicOn::staticType());
    registry.add(LevelMusic::staticType());
    registry.add(CLManager::staticType());
    registry.add(LoadingScript::staticType());
}

} // namespace mallard
