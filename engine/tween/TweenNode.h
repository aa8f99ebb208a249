#pragma once

#include "engine/core/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

// The pooled record behind every tween and sequence. Only the tween system's sources include this.
namespace engine::tweening {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFU;

enum class NodeState : std::uint8_t { Free, Alive, Dead };
enum class NodeKind : std::uint8_t { Tweener, Sequence };

// Where the value goes.
enum class Property : std::uint8_t { None, Value, Position, LocalPosition, Scale, Rotation, LocalRotation };

// How the value between start and end is formed.
enum class Interpolation : std::uint8_t {
    Lerp,         // component-wise
    Slerp,        // quaternions, shortest way
    EulerLerp,    // Euler degrees as given, applied as a rotation
    LocalAxisAdd, // start * rotation(change * e)
    WorldAxisAdd, // rotation(change * e) * start
    Path,         // start plus offsets along waypoints (punch, shake)
    Jump,         // a straight line plus vertical arcs
};

inline constexpr std::int8_t kAllAxes = -1;

// A waypoint of a punch or shake: the offset reached at the end fraction of the duration.
struct PathPoint {
    glm::vec4 offset{0.0F};
    float end = 1.0F;
};

// A tween or a callback placed on a sequence's timeline.
struct SequenceEntry {
    double start = 0.0;
    double end = 0.0;
    std::uint32_t slot = kNoSlot; // the nested tween, or kNoSlot for a callback
    std::uint32_t callback = 0;   // index into TweenNode::sequenceCallbacks
    bool IsCallback() const { return slot == kNoSlot; }
};

// What a tween needs only at start-up, on callbacks, in sequences and when it has objects to check; kept
// apart from the per-frame part.
struct TweenExtras {
    std::uint32_t parent = kNoSlot;
    std::uint32_t revision = 0; // bumped by jumps (complete, rewind) so that a step in progress stops
    double delay = 0.0;
    double delayElapsed = 0.0;
    ObjectId target; // what Tween::Kill(target) matches; its loss kills the tween
    ObjectId link;
    bool autoKill = true;
    bool atLoopStart = true;
    double lastInsert = 0.0;
    std::uint8_t callbackDepth = 0;
    std::uint8_t callbackMask = 0; // one bit per TweenEvent that has a callback
    bool relative = false;
    bool startCaptured = false;
    bool endIsEuler = false;
    int jumpCount = 0;
    float jumpPower = 0.0F;
    ValueGetter getter;
    std::array<TweenCallback, kTweenEventCount> callbacks;
    std::vector<PathPoint> path;
    std::vector<SequenceEntry> entries;
    std::vector<TweenCallback> sequenceCallbacks;

    // Keeps the capacity of the lists so that reuse does not allocate.
    void Reset();
};

// What a running tween reads every frame, in two cache lines; the rest waits in its extras.
struct alignas(64) TweenNode {
    ValueSetter setter;
    glm::vec4 start{0.0F};
    glm::vec4 end{0.0F};
    double elapsed = 0.0;
    double duration = 0.0;
    std::int64_t loopsDone = 0;
    TweenExtras* extras = nullptr; // its own, for the record's whole life in the pool
    ObjectId subject;              // the scene object whose transform a transform tween animates
    std::uint32_t serial = 0;
    int loops = 1;
    float timeScale = 1.0F;
    // The small fields packed by the byte, so that the record keeps to two cache lines.
    NodeState state : 2 = NodeState::Free;
    NodeKind kind : 1 = NodeKind::Tweener;
    Ease ease : 5 = kDefaultEase;
    Property property : 3 = Property::None;
    Interpolation interpolation : 3 = Interpolation::Lerp;
    LoopType loopType : 2 = LoopType::Restart;
    ValueKind valueKind : 3 = ValueKind::None;
    std::int8_t axis : 3 = kAllAxes;
    bool realTime : 1 = false;
    bool stepCallbacks : 1 = false; // an Update or StepComplete callback is set
    bool paused : 1 = false;
    bool delayDone : 1 = false;
    bool started : 1 = false;
    bool complete : 1 = false;
    bool nested : 1 = false;          // placed in a sequence; its parent is in the extras
    bool hasTargetOrLink : 1 = false; // one besides the subject, so the extras are checked too

    bool IsAlive() const { return state == NodeState::Alive; }
    bool IsNested() const { return nested; }
    bool IsSequence() const { return kind == NodeKind::Sequence; }
    std::uint32_t Parent() const { return extras->parent; }
    void SetParent(std::uint32_t slot);
    void SetSubject(ObjectId object);
    void SetTarget(ObjectId object);
    void SetLink(ObjectId object);
    static constexpr std::uint8_t Bit(TweenEvent event) {
        return static_cast<std::uint8_t>(1U << static_cast<unsigned>(event));
    }
    bool HasCallback(TweenEvent event) const { return (extras->callbackMask & Bit(event)) != 0; }
    void SetCallback(TweenEvent event, TweenCallback&& callback);
    void Fire(TweenEvent event);
    // One loop times the loops; infinity for infinite loops.
    double FullDuration() const;
    // Clears everything for reuse, extras included.
    void Reset();
};

static_assert(sizeof(TweenNode) == 128, "the per-frame record spans two cache lines");
static_assert(kEaseCount <= 32 && static_cast<int>(Interpolation::Jump) < 8,
              "the packed fields hold every value");

} // namespace engine::tweening
