#pragma once

namespace mallard {

// What the world's picture may spend its time on. The player's graphics quality chooses one (GraphicsTiers); the
// renderer only follows it.
struct RenderOptions {
    float scale = 1.0f;        // of the window's resolution the world is drawn at, before it is stretched over it
    bool shadows = true;       // shadows on the ground: soft discs
    bool shapedShadows = true; // with shadows: the characters' in their own shape, cast along the sun
    bool waterWaves = true;    // the water's waves; without them it lies flat, still coloured by the view angle
    bool foliageSway = true;   // plants in the wind
    bool terrainBlend = true;  // the ground's dirt on slopes and shores; without it the ground is all grass
    bool particles = true;
    bool fog = true;
    bool sky = true;          // the sky's gradient; without it the open sky is its horizon colour
    bool smoothEdges = false; // the edge filter over the world's picture

    bool operator==(const RenderOptions&) const = default;
};

} // namespace mallard
