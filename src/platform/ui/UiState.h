#pragma once

namespace mallard {

class SceneObject;

// What a UI object inherits from the canvases and canvas groups on it and above it.
struct UiState {
    float alpha = 1.0f;          // product of the group alphas
    bool interactable = true;    // every group interactable
    bool blocksRaycasts = true;  // every group blocks raycasts
    bool canvasesEnabled = true; // no canvas switched off

    // The state of `object` given its parent's state: applies the object's own canvas and groups.
    static UiState combine(const UiState& parent, const SceneObject& object);
    // The state of `object`, from the root down.
    static UiState of(const SceneObject& object);
};

} // namespace mallard
