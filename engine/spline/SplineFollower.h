#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class SplineNode;
class SplinePath;
class TypeRegistry;
struct SplineNodeConnection;
struct SplinePathEvent;

// Moves its object along a path at a signed speed (units per second of game time; negative runs
// towards percent 0). Every step it meets, in path order, the triggers and nodes it crosses, even
// several in one big step, and stops where a callback stops it. An open path (or a clip range)
// holds it at its ends; a closed path wraps. The object is placed on the path and turned to face the
// path's direction, whichever way it travels (a vehicle reversing keeps its nose ahead), unless
// flipRotation turns it around. The offset is in the path's frame: x right, y up, z along the path.
// Percents are of the whole path; the clip range only bounds the travel. With follow off (or the
// component disabled) it stays where it is.
class SplineFollower : public Component {
public:
    glm::vec3 offset{0.0F};
    bool applyRotation = true;
    bool flipRotation = false;

    // Arrival at percent 1 (or the clip end) moving forward, at 0 (or the clip start) moving back.
    Callback<> onEndReached;
    Callback<> onBeginningReached;
    // A node whose point lies on the current path was crossed; the connection is the crossed one.
    // A listener may switch paths (SwitchTo); the rest of the step then continues on the new path.
    Callback<SplineNode&, const SplineNodeConnection&> onNode;

    SplinePath* path() const { return path_.Get(); }
    // Onto another path, keeping the percent (within the clip range), placed there.
    void SetPath(Ref<SplinePath> path);
    // Onto a path at a percent. Like every jump it meets no triggers or nodes on the way.
    void SwitchPath(Ref<SplinePath> path, double percent);
    // Onto a node connection's path at the joined point; false when that path or point is gone.
    bool SwitchTo(const SplineNodeConnection& connection);

    double percent() const { return percent_; }
    // Jumps to a percent (clamped into the clip range, wrapped on a closed path) and places there.
    void SetPercent(double percent);
    // The percent as SetPercent would store it.
    double ClipPercent(double percent) const;
    double clipFrom() const { return clipFrom_; }
    double clipTo() const { return clipTo_; }
    void SetClipRange(double from, double to);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool follow() const { return follow_; }
    void SetFollow(bool follow) { follow_ = follow; }

    // Brings the path's samples up to date and places the object at its percent.
    void Rebuild();
    // Travels as one step of this many seconds would; Update calls it with the game's deltaTime.
    void Advance(float seconds);

protected:
    void Start() override { Rebuild(); }
    void Update() override;

private:
    friend void RegisterSplineTypes(TypeRegistry& registry);

    // What a callback may change that ends the current sweep.
    struct Snapshot {
        ObjectId path;
        std::uint64_t pathEvents = 0;
        std::uint64_t jumps = 0;
        float speed = 0.0F;
        bool moving = false;
    };

    bool CanMove() const { return follow_ && speed_ != 0.0F && isActiveAndEnabled(); }
    // The clip range as authored data may hold it: in any order, maybe outside 0..1.
    double ClipLow() const;
    double ClipHigh() const;
    bool Wraps(const SplinePath& path) const;
    // Travels on one path up to its end, its seam, or the first callback that changes the follower;
    // true when time is left and the step should go on.
    bool Sweep(SplinePath& path, double& remainingSeconds);
    void Meet(const SplinePath& path, const SplinePathEvent& event);
    bool ReachEnd(SplinePath& path, bool forward);
    Snapshot Take(const SplinePath& swept) const;
    bool Disturbed(const Snapshot& before, const SplinePath& swept) const;
    // Puts the object at its percent of a path that is up to date.
    void Place(const SplinePath& path);

    Ref<SplinePath> path_;
    double percent_ = 0.0;
    float speed_ = 1.0F;
    bool follow_ = true;
    double clipFrom_ = 0.0;
    double clipTo_ = 1.0;
    std::uint64_t jumps_ = 0;
    std::size_t sampleHint_ = 0;
};

} // namespace engine
