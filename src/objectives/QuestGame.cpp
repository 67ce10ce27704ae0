#include "objectives/QuestGame.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(QuestGame, {});
