#pragma once

namespace engine::shaders {

// Flat-shaded instanced meshes with one directional light and a filtered shadow map.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A vertical gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Canvas elements: plain, rounded and elliptic shapes, distance-field glyphs, radial fills, mask
// clipping and cut-out holes, all in one program so that a canvas layer is one draw call.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace engine::shaders
