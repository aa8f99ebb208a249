/*
 * Keeps a junction's list of connections and registers each one with its path while the node is
 * enabled. Paths store a connection's index, not a copy, so edits to the list go through Relink to
 * renew the indices.
 */
#include "engine/spline/SplineNode.h"

#include "engine/spline/SplinePath.h"

#include <algorithm>

namespace engine {

double SplineNodeConnection::Percent() const {
    const SplinePath* target = path.Get();
    return target ? target->PercentAtPoint(pointIndex) : -1.0;
}

void SplineNode::AddConnection(SplinePath& path, int pointIndex) {
    SplineNodeConnection connection;
    connection.path = &path;
    connection.pointIndex = pointIndex;
    connections_.push_back(connection);
    Relink();
}

void SplineNode::RemoveConnections(const SplinePath& path) {
    const ObjectId id = path.Id();
    // Must come before the erase: Unlink finds the paths to detach from through this list.
    Unlink();
    std::erase_if(connections_,
                  [&](const SplineNodeConnection& connection) { return connection.path.Id() == id; });
    Relink();
}

const SplineNodeConnection* SplineNode::FindConnection(const SplinePath& path) const {
    const auto found =
        std::find_if(connections_.begin(), connections_.end(),
                     [&](const SplineNodeConnection& connection) { return connection.path.Get() == &path; });
    return found == connections_.end() ? nullptr : &*found;
}

void SplineNode::Link() {
    if (linked_) {
        return;
    }
    for (std::size_t i = 0; i < connections_.size(); ++i) {
        if (SplinePath* path = connections_[i].path.Get()) {
            path->AttachNode(*this, i);
        }
    }
    linked_ = true;
}

void SplineNode::Unlink() {
    if (!linked_) {
        return;
    }
    for (const SplineNodeConnection& connection : connections_) {
        if (SplinePath* path = connection.path.Get()) {
            // Removes all of this node's links on that path, so a second connection to the same
            // path finds nothing left to remove.
            path->DetachNode(*this);
        }
    }
    linked_ = false;
}

void SplineNode::Relink() {
    Unlink();
    // A disabled node only changes its list; OnEnable links it later.
    if (isActiveAndEnabled()) {
        Link();
    }
}

} // namespace engine
