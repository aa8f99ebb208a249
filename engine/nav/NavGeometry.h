#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// A volume whose spans are taken off the mesh: its footprint (a convex polygon in x/z) between two
// heights. A solid box carves its whole inside and its top; a walkable box keeps its top.
struct NavCarveVolume {
    std::vector<glm::vec2> footprint;
    float minY = 0.0F;
    float maxY = 0.0F;
    bool keepTop = false;
};

// The world-space input of one build: triangles with their Recast area, and carve volumes.
struct NavGeometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    std::vector<NavCarveVolume> carves;

    int triangleCount() const { return static_cast<int>(areas.size()); }
    bool empty() const { return areas.empty(); }

    // A rectangle of size.x by size.z around a local centre, in the plane of the local x/z axes.
    void AddPlane(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                  unsigned char area);
    // A closed box: twelve triangles, the outside facing out.
    void AddBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                unsigned char area);
    void CarveBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                  bool keepTop);
    // The bounds of every vertex; false when there is none.
    bool Bounds(glm::vec3& min, glm::vec3& max) const;

private:
    int AddVertex(const glm::vec3& position);
    void AddTriangle(int a, int b, int c, unsigned char area);
};

} // namespace engine
