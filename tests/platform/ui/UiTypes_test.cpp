#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files name the UI components and their fields exactly so. A type left out of
// registerUiTypes fails here rather than at a scene load.
TEST(UiTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"Button", {"interactable", "onClick"}, {}},
        {"Canvas", {"sortOrder"}, {}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}, {}},
        {"Image", {"sprite", "color", "fillMethod", "fillOrigin", "raycastTarget", "fillAmount"}, {}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "size", "position"}, {}},
        {"Slider", {"fillRect", "value", "minValue", "maxValue"}, {}},
        {"Text", {"text", "fontSize", "color", "alignment", "font", "raycastTarget"}, {}},
    };
    TypeRegistry registry;
    registerUiTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
