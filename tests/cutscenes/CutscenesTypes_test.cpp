#include "cutscenes/CutscenesTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files and the cut scene's own calls find it by these exact names, fields in declaration order. A type left out
// of registerCutscenesTypes fails here rather than at a scene load.
TEST(CutscenesTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"UpdatedCutScene",
         {"GM",           "Camera",      "FinalPoint",
          "CameraLookAt", "SceneTime",   "StillCamera",
          "MergeScene",   "MergedScene", "StartSceneInstruction",
          "MiddleScene",  "CarCam",      "PersonCam",
          "ShowInfo",     "EnableSt",    "DisableSt",
          "EnableEnd",    "DisableEnd",  "CutScenePanel",
          "CutSceneText", "TextString"},
         {"EnableStart", "DisableStart", "EnableLast", "DisableLast", "SceneEndFade"}},
    };
    TypeRegistry registry;
    registerCutscenesTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
