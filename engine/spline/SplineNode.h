#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"

#include <cstddef>
#include <vector>

namespace engine {

class SplinePath;
class TypeRegistry;

// One path a node joins, at one of its control points.
struct SplineNodeConnection : Record {
    Ref<SplinePath> path;
    int pointIndex = 0;

    // Where the joined point lies on its path; negative when the path or the point is gone.
    double Percent() const;
};

// A junction: a point shared by two or more paths. While enabled it is linked to every path it
// joins, so that a follower crossing the joined point on its current path is told about it and can
// switch onto another connection. The node's own transform plays no part; the paths' points do.
class SplineNode : public Component {
public:
    const std::vector<SplineNodeConnection>& connections() const { return connections_; }
    void AddConnection(SplinePath& path, int pointIndex);
    void RemoveConnections(const SplinePath& path);
    // The first connection on that path, or nothing.
    const SplineNodeConnection* FindConnection(const SplinePath& path) const;

protected:
    void OnEnable() override { Link(); }
    void OnDisable() override { Unlink(); }

private:
    friend void RegisterSplineTypes(TypeRegistry& registry);

    void Link();
    void Unlink();
    void Relink();

    std::vector<SplineNodeConnection> connections_;
    bool linked_ = false;
};

} // namespace engine
