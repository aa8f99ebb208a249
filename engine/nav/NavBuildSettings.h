#pragma once

namespace engine {

// How the navigation mesh is voxelized and which agents it is built for (all in world units and
// degrees). The agent sizes shape the mesh: it keeps agentRadius from walls and obstacles, leaves out
// places lower than agentHeight and steps up ledges of at most agentMaxClimb.
struct NavBuildSettings {
    float agentRadius = 0.5F;
    float agentHeight = 2.0F;
    float agentMaxClimb = 0.4F;
    float agentMaxSlope = 45.0F;
    float cellSize = 0.15F;
    float cellHeight = 0.1F;
    // Cells per side of one tile; the mesh is built tile by tile.
    int tileSize = 64;
    // Islands smaller than this (in cells, per side) are dropped.
    float regionMinSize = 8.0F;
    float regionMergeSize = 20.0F;
    float edgeMaxLength = 12.0F;
    float edgeMaxError = 1.3F;
    float detailSampleDistance = 6.0F;
    float detailSampleMaxError = 1.0F;
};

} // namespace engine
