/*
 * Keeps tween records in a pool of reusable slots and defines the setters that keep a record's
 * derived flags in step with its extras. Acquire takes a slot from the free list, growing the pool
 * by a chunk when the list is empty, and stamps it with a new serial. Find accepts an id only
 * while its serial matches a live record in its slot, so an id kept past Release finds nothing.
 * Release resets a record and returns its slot together with those nested in it.
 */
#include "engine/tween/TweenPool.h"

#include <atomic>
#include <limits>

namespace engine::tweening {
namespace {

// Process-wide, like object serials: a handle from an earlier world never matches a tween of a later one.
std::uint32_t NextSerial() {
    // Counting starts at 1, so the serial 0 that Reset leaves in a free record differs from those
    // handed out, short of a wrap.
    static std::atomic<std::uint32_t> serial{0};
    return ++serial;
}

} // namespace

double TweenNode::FullDuration() const {
    if (loops < 0) {
        // Endless loops of zero length still add up to nothing, so they give 0 and not infinity.
        return duration > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return duration * loops;
}

void TweenNode::SetCallback(TweenEvent event, TweenCallback&& callback) {
    const bool present = static_cast<bool>(callback);
    extras->callbacks[static_cast<int>(event)] = std::move(callback);
    std::uint8_t& mask = extras->callbackMask;
    mask = present ? (mask | Bit(event)) : (mask & static_cast<std::uint8_t>(~Bit(event)));
    stepCallbacks = HasCallback(TweenEvent::Update) || HasCallback(TweenEvent::StepComplete);
}

void TweenNode::Fire(TweenEvent event) {
    if (!HasCallback(event)) {
        return;
    }
    // A depth and not a flag, because one callback can lead to another on the same tween;
    // TweenSystem::SetCallback refuses replacements while it is above zero.
    ++extras->callbackDepth;
    extras->callbacks[static_cast<int>(event)]();
    --extras->callbackDepth;
}

void TweenNode::SetParent(std::uint32_t slot) {
    extras->parent = slot;
    nested = true;
}

void TweenNode::SetSubject(ObjectId object) {
    subject = object;
    // The flag is only turned on here; setting the subject before an equal target leaves it off,
    // which spares TargetsAlive the extra lookups.
    hasTargetOrLink = hasTargetOrLink || !(extras->target.IsNull() || extras->target == subject);
}

void TweenNode::SetTarget(ObjectId object) {
    extras->target = object;
    hasTargetOrLink = hasTargetOrLink || !(object.IsNull() || object == subject);
}

void TweenNode::SetLink(ObjectId object) {
    extras->link = object;
    hasTargetOrLink = hasTargetOrLink || !object.IsNull();
}

void TweenExtras::Reset() {
    parent = kNoSlot;
    revision = 0;
    delay = 0.0;
    delayElapsed = 0.0;
    target = {};
    link = {};
    autoKill = true;
    atLoopStart = true;
    lastInsert = 0.0;
    callbackDepth = 0;
    callbackMask = 0;
    relative = false;
    startCaptured = false;
    endIsEuler = false;
    jumpCount = 0;
    jumpPower = 0.0F;
    getter.Reset();
    for (TweenCallback& callback : callbacks) {
        callback.Reset();
    }
    path.clear();
    entries.clear();
    sequenceCallbacks.clear();
}

void TweenNode::Reset() {
    setter.Reset();
    start = glm::vec4(0.0F);
    end = glm::vec4(0.0F);
    elapsed = 0.0;
    duration = 0.0;
    loopsDone = 0;
    subject = {};
    serial = 0;
    loops = 1;
    timeScale = 1.0F;
    state = NodeState::Free;
    kind = NodeKind::Tweener;
    ease = kDefaultEase;
    loopType = LoopType::Restart;
    property = Property::None;
    interpolation = Interpolation::Lerp;
    valueKind = ValueKind::None;
    stepCallbacks = false;
    axis = kAllAxes;
    realTime = false;
    paused = false;
    delayDone = false;
    started = false;
    complete = false;
    nested = false;
    hasTargetOrLink = false;
    extras->Reset();
}

std::uint32_t TweenPool::Acquire() {
    if (free_.empty()) {
        Grow();
    }
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    TweenNode& node = (*this)[slot];
    node.serial = NextSerial();
    node.state = NodeState::Alive;
    return slot;
}

void TweenPool::Release(std::uint32_t slot) {
    TweenNode& node = (*this)[slot];
    if (node.state == NodeState::Free) {
        return;
    }
    // Nested tweens go first, since Reset clears the entries that lead to them.
    for (const SequenceEntry& entry : node.extras->entries) {
        if (!entry.IsCallback()) {
            Release(entry.slot);
        }
    }
    node.Reset();
    free_.push_back(slot);
}

TweenNode* TweenPool::Find(TweenId id) {
    if (id.IsNull() || id.slot >= Capacity()) {
        return nullptr;
    }
    TweenNode& node = (*this)[id.slot];
    return node.serial == id.serial && node.IsAlive() ? &node : nullptr;
}

const TweenNode* TweenPool::Find(TweenId id) const {
    return const_cast<TweenPool*>(this)->Find(id);
}

void TweenPool::Grow() {
    const auto first = static_cast<std::uint32_t>(Capacity());
    chunks_.push_back(std::make_unique<Chunk>());
    Chunk& chunk = *chunks_.back();
    for (std::uint32_t i = 0; i < kChunkSize; ++i) {
        chunk.nodes[i].extras = &chunk.extras[i];
        // Any slot may come back as a sequence; with room for a short one up front, building one in
        // steady state allocates nothing (clearing keeps the room).
        chunk.extras[i].entries.reserve(kReservedSequenceEntries);
    }
    // The free list can then hold every slot at once, so the push in Release does not reallocate.
    free_.reserve(Capacity());
    // Lowest slots first out of the free list.
    for (std::uint32_t i = kChunkSize; i > 0; --i) {
        // For the first chunk this pushes 255 down to 0, and Acquire, taking from the back, hands
        // out 0, then 1.
        free_.push_back(first + i - 1);
    }
}

} // namespace engine::tweening
