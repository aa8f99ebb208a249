/*
 * Creates tweens, steps them once per frame and carries out the operations that handles ask for.
 * Each Make function fills a pooled record and registers it in roots_, the list that Animate
 * walks; Animate tries the one-pass frame first and falls back to the player for the rest.
 * Inserting a tween into a sequence marks it nested, after which its own entry in roots_ is
 * dropped and the sequence plays it. Killing only marks records dead: Animate releases them on its
 * next pass over their entry, so references held during callbacks stay valid. Sequences have to be
 * built before they start, and most settings that affect timing are refused on nested tweens.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEffects.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenProgress.h"
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

using tweening::Interpolation;
using tweening::NodeKind;
using tweening::Property;
using tweening::SequenceEntry;
using tweening::TweenNode;

namespace {

// Which system the facade and the handles reach: the one of the running world, looked up once per world.
// A system clears it when it goes, so it never points at a destroyed one.
struct CurrentSystem {
    const World* world = nullptr;
    TweenSystem* system = nullptr;
};

// One mutable pair for the whole process, written by the constructor, the destructor and
// TryCurrent without any locking.
CurrentSystem& Current() {
    static CurrentSystem current;
    return current;
}

void Warn(const char* operation, const char* reason) {
    Log::Warning(std::string("Tween ") + operation + " ignored: " + reason + ".");
}

Property ToProperty(TransformChannel channel) {
    switch (channel) {
    case TransformChannel::Position:
        return Property::Position;
    case TransformChannel::LocalPosition:
        return Property::LocalPosition;
    case TransformChannel::Scale:
        return Property::Scale;
    case TransformChannel::Rotation:
        return Property::Rotation;
    case TransformChannel::LocalRotation:
        return Property::LocalRotation;
    }
    return Property::None;
}

bool IsRotationChannel(TransformChannel channel) {
    return channel == TransformChannel::Rotation || channel == TransformChannel::LocalRotation;
}

// Only target and link count, not the subject. The null check matters because tweens without a
// target or link hold null ids and would otherwise all match a null object.
bool MatchesObject(const TweenNode& node, ObjectId object) {
    return !object.IsNull() && (node.extras->target == object || node.extras->link == object);
}

float ToSeconds(double seconds) {
    return static_cast<float>(seconds);
}

} // namespace

TweenSystem::TweenSystem(World& world)
    : world_(world), pool_(std::make_unique<tweening::TweenPool>()),
      player_(std::make_unique<tweening::TweenPlayer>(*pool_)) {
    Current() = {&world, this};
}

TweenSystem::~TweenSystem() {
    // A system constructed later may have taken the place already, and its entry has to survive
    // the destruction of this one.
    if (Current().system == this) {
        Current() = {};
    }
}

TweenSystem* TweenSystem::TryCurrent() {
    World* world = World::TryCurrent();
    if (!world) {
        return nullptr;
    }
    CurrentSystem& current = Current();
    // A null system is looked up again on each call, so a system added to the same world later is
    // still found.
    if (current.world != world || !current.system) {
        current = {world, world->GetSystem<TweenSystem>()};
    }
    return current.system;
}

// Applies to tweens made from now on, and to SetEase with Unset; existing records keep the ease
// that NewSlot copied into them.
void TweenSystem::SetDefaultEase(Ease ease) {
    defaultEase_ = ease == Ease::Unset ? kDefaultEase : ease;
}

// Steps the roots in order and compacts roots_ in the same pass: kept counts the entries that stay
// and is also the next place to write. With three roots of which the second dies, the third is
// written from index 2 to index 1 and the list shrinks to two.
void TweenSystem::Animate(World& world) {
    const double gameDelta = world.time().deltaTime();
    const double realDelta = world.time().unscaledDeltaTime();
    const std::size_t count = roots_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a callback may make a tween, and the push into roots_ can
        // reallocate the list. The node pointer stays good because pool records do not move.
        const RootEntry entry = roots_[i];
        TweenNode& node = *entry.node;
        // A different serial means the slot was released and perhaps reused; a nested tween is now
        // driven by its sequence. Both entries are dropped without releasing the record, which is
        // no longer this entry's to free.
        if (node.serial != entry.serial || node.IsNested()) {
            continue;
        }
        if (node.IsAlive()) {
            const double dt = node.realTime ? realDelta : gameDelta;
            // The one-pass frame takes time already scaled, while StepRoot gets the unscaled dt
            // because it applies timeScale itself.
            if (!tweening::AdvanceWithinRun(node, dt * node.timeScale)) {
                StepRoot(node, dt);
            }
        }
        if (!node.IsAlive()) {
            // The step above, or an earlier callback or kill, may have marked the record dead; by
            // now no work on it is in progress in this loop, so its slot can be reused.
            pool_->Release(entry.slot);
        } else if (kept++ != i) {
            roots_[kept - 1] = entry;
        }
    }
    // Tweens made by callbacks during this step wait for the next one.
    for (std::size_t i = count; i < roots_.size(); ++i) {
        // The write position is at or below i, so copying forward does not overwrite an entry that
        // is still to be read.
        roots_[kept++] = roots_[i];
    }
    roots_.resize(kept);
}

// The full step for roots that the one-pass frame declined. Lost objects are checked before the
// pause, so a paused tween whose object is gone is killed as well, and without OnKill.
void TweenSystem::StepRoot(TweenNode& node, double dt) {
    if (!tweening::TargetsAlive(node)) {
        player_->Kill(node, false);
        return;
    }
    if (node.paused || node.complete) {
        return;
    }
    player_->Advance(node, dt * node.timeScale);
    // The callbacks run by Advance may have killed the tween or restarted it, so both flags are
    // read afresh before the automatic kill.
    if (node.IsAlive() && node.complete && node.extras->autoKill) {
        player_->Kill(node, true);
    }
}

std::uint32_t TweenSystem::NewSlot() {
    const std::uint32_t slot = pool_->Acquire();
    Node(slot).ease = defaultEase_;
    return slot;
}

TweenNode& TweenSystem::Node(std::uint32_t slot) const {
    return (*pool_)[slot];
}

// The entry and the returned id carry the same serial, which is how both are recognized as stale
// once the slot is released.
TweenId TweenSystem::Register(std::uint32_t slot) {
    TweenNode& node = Node(slot);
    roots_.push_back({&node, slot, node.serial});
    return {slot, node.serial};
}

TweenNode* TweenSystem::Find(TweenId id) const {
    return pool_->Find(id);
}

// An id that no longer names a live tween gives null without a warning, so calls on finished
// tweens are silent; only nested tweens are reported.
TweenNode* TweenSystem::Root(TweenId id, const char* operation) const {
    TweenNode* node = Find(id);
    if (node && node->IsNested()) {
        Warn(operation, "the tween plays inside a sequence; control the sequence");
        return nullptr;
    }
    return node;
}

std::uint32_t TweenSystem::NewTransformSlot(const SceneObject& object, TransformChannel channel,
                                            float duration) {
    const std::uint32_t slot = NewSlot();
    TweenNode& node = Node(slot);
    node.property = ToProperty(channel);
    // Subject before target: with both equal, hasTargetOrLink stays off and the per-frame check
    // resolves a single object. In the reverse order the target would be compared with a null
    // subject and turn the flag on.
    node.SetSubject(object.Id());
    node.SetTarget(object.Id());
    node.duration = std::max(0.0F, duration);
    return slot;
}

TweenId TweenSystem::MakeValueTween(ValueKind kind, ValueGetter getter, ValueSetter setter,
                                    const glm::vec4& end, float duration) {
    const std::uint32_t slot = NewSlot();
    TweenNode& node = Node(slot);
    node.property = Property::Value;
    node.valueKind = kind;
    // Lerp together with Property::Value is what lets the one-pass frame call the setter directly;
    // quaternions take the general ApplyAt route.
    node.interpolation = kind == ValueKind::Quat ? Interpolation::Slerp : Interpolation::Lerp;
    node.extras->getter = std::move(getter);
    node.setter = std::move(setter);
    node.end = end;
    node.duration = std::max(0.0F, duration);
    return Register(slot);
}

TweenId TweenSystem::MakeVectorTween(const SceneObject& object, TransformChannel channel, int axis,
                                     const glm::vec3& end, float duration) {
    if (IsRotationChannel(channel) || axis < tweening::kAllAxes || axis > 2) {
        Log::Error("A vector tween needs a position or scale channel and an axis of -1, 0, 1 or 2.");
        return {};
    }
    const std::uint32_t slot = NewTransformSlot(object, channel, duration);
    TweenNode& node = Node(slot);
    node.axis = static_cast<std::int8_t>(axis);
    node.valueKind = axis == tweening::kAllAxes ? ValueKind::Vec3 : ValueKind::Float;
    // A single axis is packed into the first lane and tweened as a float: an end of (4, 5, 6) with
    // axis 1 is stored as (5, 0, 0, 0), and node.axis remembers where it belongs.
    node.end = axis == tweening::kAllAxes ? glm::vec4(end, 0.0F) : glm::vec4(end[axis], 0.0F, 0.0F, 0.0F);
    return Register(slot);
}

TweenId TweenSystem::MakeRotationTween(const SceneObject& object, TransformChannel channel,
                                       const glm::vec3& degrees, RotateMode mode, float duration) {
    if (!IsRotationChannel(channel)) {
        Log::Error("A rotation tween needs the Rotation or LocalRotation channel.");
        return {};
    }
    const std::uint32_t slot = NewTransformSlot(object, channel, duration);
    TweenNode& node = Node(slot);
    node.valueKind = ValueKind::Quat;
    // The end holds degrees in all four modes; the mode only selects how they are interpolated.
    node.end = glm::vec4(degrees, 0.0F);
    switch (mode) {
    case RotateMode::Fast:
        node.interpolation = Interpolation::Slerp;
        // Slerp is also used by MakeQuaternionTween, whose end is a packed quaternion. This flag
        // tells the two apart; Reset leaves it off.
        node.extras->endIsEuler = true;
        break;
    case RotateMode::FastBeyond360:
        node.interpolation = Interpolation::EulerLerp;
        break;
    case RotateMode::LocalAxisAdd:
        node.interpolation = Interpolation::LocalAxisAdd;
        break;
    case RotateMode::WorldAxisAdd:
        node.interpolation = Interpolation::WorldAxisAdd;
        break;
    }
    return Register(slot);
}

TweenId TweenSystem::MakeQuaternionTween(const SceneObject& object, TransformChannel channel,
                                         const glm::quat& end, float duration) {
    if (!IsRotationChannel(channel)) {
        Log::Error("A rotation tween needs the Rotation or LocalRotation channel.");
        return {};
    }
    const std::uint32_t slot = NewTransformSlot(object, channel, duration);
    TweenNode& node = Node(slot);
    node.valueKind = ValueKind::Quat;
    node.interpolation = Interpolation::Slerp;
    node.end = TweenValueTraits<glm::quat>::Pack(end);
    return Register(slot);
}

TweenId TweenSystem::MakePunch(const SceneObject& object, TransformChannel channel, const glm::vec3& punch,
                               float duration, int vibrato, float elasticity) {
    const std::uint32_t slot = NewTransformSlot(object, channel, duration);
    TweenNode& node = Node(slot);
    node.valueKind = ValueKind::Vec3;
    // The motion comes from the path built below, so node.end keeps its zeros from Reset.
    node.interpolation = Interpolation::Path;
    tweening::BuildPunchPath(node.extras->path, punch, duration, vibrato, elasticity);
    return Register(slot);
}

TweenId TweenSystem::MakeShake(const SceneObject& object, TransformChannel channel, const glm::vec3& strength,
                               float duration, int vibrato, float randomness, bool fadeOut) {
    const std::uint32_t slot = NewTransformSlot(object, channel, duration);
    TweenNode& node = Node(slot);
    node.valueKind = ValueKind::Vec3;
    node.interpolation = Interpolation::Path;
    // Randomness is drawn from the world's generator once, when the tween is made; the path is
    // then fixed, and later loops have the same points to play.
    tweening::BuildShakePath(node.extras->path, world_.random(), strength, duration, vibrato, randomness,
                             fadeOut);
    return Register(slot);
}

TweenId TweenSystem::MakeJump(const SceneObject& object, TransformChannel channel, const glm::vec3& end,
                              float power, int jumps, float duration) {
    if (channel != TransformChannel::Position && channel != TransformChannel::LocalPosition) {
        Log::Error("A jump tween needs the Position or LocalPosition channel.");
        return {};
    }
    const std::uint32_t slot = NewTransformSlot(object, channel, duration);
    TweenNode& node = Node(slot);
    node.valueKind = ValueKind::Vec3;
    node.interpolation = Interpolation::Jump;
    node.end = glm::vec4(end, 0.0F);
    node.extras->jumpPower = power;
    node.extras->jumpCount = std::max(0, jumps);
    return Register(slot);
}

TweenId TweenSystem::MakeSequence() {
    const std::uint32_t slot = NewSlot();
    TweenNode& node = Node(slot);
    node.kind = NodeKind::Sequence;
    // Overrides the default ease set by NewSlot, so that time inside the sequence runs evenly
    // unless SetEase asks otherwise.
    node.ease = Ease::Linear;
    return Register(slot);
}

TweenId TweenSystem::MakeDelayedCall(float seconds, TweenCallback callback, bool realTime) {
    const std::uint32_t slot = NewSlot();
    TweenNode& node = Node(slot);
    node.ease = Ease::Linear;
    // The wait is the duration of a tween that animates no property, not its delay, so Elapsed and
    // Duration report it and the callback is simply its Complete event.
    node.duration = std::max(0.0F, seconds);
    node.realTime = realTime;
    node.SetCallback(TweenEvent::Complete, std::move(callback));
    return Register(slot);
}

// Climbs from the tween to its root and requires the objects of every tween on the way to exist,
// because a sequence that lost its object takes its children with it.
bool TweenSystem::IsActive(TweenId id) const {
    const TweenNode* node = Find(id);
    while (node && tweening::TargetsAlive(*node)) {
        if (!node->IsNested()) {
            return true;
        }
        node = &Node(node->Parent());
    }
    return false;
}

bool TweenSystem::IsPlaying(TweenId id) const {
    if (!IsActive(id)) {
        return false;
    }
    const TweenNode* node = Find(id);
    // A nested tween can be finished while its sequence goes on, so its own flag is tested before
    // climbing to the root.
    if (node->complete) {
        return false;
    }
    while (node->IsNested()) {
        node = &Node(node->Parent());
    }
    // Only the root's pause counts, as Pause and Play refuse nested tweens.
    return !node->paused && !node->complete;
}

bool TweenSystem::IsComplete(TweenId id) const {
    const TweenNode* node = Find(id);
    // A killed tween is no longer found, so one that completes with autoKill on reads false here
    // once that kill has happened.
    return node && node->complete;
}

float TweenSystem::Elapsed(TweenId id, bool includeLoops) const {
    const TweenNode* node = Find(id);
    if (!node) {
        return 0.0F;
    }
    if (includeLoops || node->duration <= 0.0) {
        return ToSeconds(node->elapsed);
    }
    // At the very end fmod would give 0. With a duration of 2 and three loops, an elapsed 5 gives
    // 1, while the completed 6 gives 2, the end of the last loop.
    return node->complete ? ToSeconds(node->duration) : ToSeconds(std::fmod(node->elapsed, node->duration));
}

float TweenSystem::Duration(TweenId id, bool includeLoops) const {
    const TweenNode* node = Find(id);
    if (!node) {
        return 0.0F;
    }
    // With includeLoops an endless tween of positive duration reports infinity.
    return ToSeconds(includeLoops ? node->FullDuration() : node->duration);
}

int TweenSystem::CompletedLoops(TweenId id) const {
    const TweenNode* node = Find(id);
    if (!node) {
        return 0;
    }
    if (node->complete) {
        // An endless tween stores -1 loops; once completed it counts as 1. A tween of 2 seconds at
        // an elapsed 5 has 2 loops done.
        return std::max(1, node->loops);
    }
    return node->duration > 0.0 ? static_cast<int>(std::floor(node->elapsed / node->duration)) : 0;
}

void TweenSystem::Kill(TweenId id, bool complete) {
    TweenNode* node = Root(id, "Kill");
    if (!node) {
        return;
    }
    if (complete) {
        // Completing first puts the end values in place; no callbacks are requested for it, so
        // OnKill below is the one event asked for.
        player_->Complete(*node, false);
    }
    player_->Kill(*node, true);
}

void TweenSystem::Pause(TweenId id) {
    if (TweenNode* node = Root(id, "Pause")) {
        node->paused = true;
    }
}

void TweenSystem::Play(TweenId id) {
    if (TweenNode* node = Root(id, "Play")) {
        node->paused = false;
    }
}

void TweenSystem::Restart(TweenId id, bool includeDelay) {
    if (TweenNode* node = Root(id, "Restart")) {
        // The pause is lifted after the rewind, so a paused or completed tween plays again from
        // the next frame. The tween has to be alive still, which for a completed one means
        // autoKill was off.
        player_->Rewind(*node, includeDelay);
        node->paused = false;
    }
}

void TweenSystem::Rewind(TweenId id) {
    if (TweenNode* node = Root(id, "Rewind")) {
        player_->Rewind(*node, true);
        // Unlike Restart, this leaves the tween waiting at its start until Play, and the delay is
        // to be waited out again.
        node->paused = true;
    }
}

void TweenSystem::Complete(TweenId id, bool withCallbacks) {
    TweenNode* node = Root(id, "Complete");
    if (!node) {
        return;
    }
    player_->Complete(*node, withCallbacks);
    // The same ending as in StepRoot: a callback may have killed or restarted the tween, and
    // without autoKill it stays alive for a later Restart.
    if (node->IsAlive() && node->complete && node->extras->autoKill) {
        player_->Kill(*node, true);
    }
}

void TweenSystem::SetEase(TweenId id, Ease ease) {
    if (TweenNode* node = Find(id)) {
        // Unset returns to what the tween was created with: linear for a sequence, and the current
        // default for others.
        const Ease fallback = node->IsSequence() ? Ease::Linear : defaultEase_;
        node->ease = ease == Ease::Unset ? fallback : ease;
    }
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
    TweenNode* node = Root(id, "SetDelay");
    if (!node) {
        return;
    }
    if (node->started || node->delayDone) {
        Warn("SetDelay", "the tween has started");
        return;
    }
    node->extras->delay = std::max(0.0F, seconds);
}

void TweenSystem::SetLoops(TweenId id, int count, LoopType type) {
    if (TweenNode* node = Root(id, "SetLoops")) {
        // Every negative count is stored as -1, and 0 becomes 1, so a tween plays at least once.
        // Nested tweens are refused because Insert has already worked their loops into the entry's
        // end.
        node->loops = count < 0 ? -1 : std::max(1, count);
        node->loopType = type;
    }
}

void TweenSystem::SetRealTime(TweenId id, bool realTime) {
    if (TweenNode* node = Root(id, "SetUpdate")) {
        node->realTime = realTime;
    }
}

void TweenSystem::SetLink(TweenId id, ObjectId object) {
    if (TweenNode* node = Find(id)) {
        node->SetLink(object);
    }
}

void TweenSystem::SetTarget(TweenId id, ObjectId object) {
    if (TweenNode* node = Find(id)) {
        node->SetTarget(object);
    }
}

void TweenSystem::SetRelative(TweenId id, bool relative) {
    TweenNode* node = Find(id);
    if (!node) {
        return;
    }
    if (node->started || node->extras->startCaptured) {
        Warn("SetRelative", "the tween has its start value already");
        return;
    }
    node->extras->relative = relative;
}

void TweenSystem::SetAutoKill(TweenId id, bool autoKill) {
    if (TweenNode* node = Root(id, "SetAutoKill")) {
        node->extras->autoKill = autoKill;
    }
}

void TweenSystem::SetTimeScale(TweenId id, float scale) {
    if (TweenNode* node = Root(id, "SetTimeScale")) {
        // Zero freezes the tween without pausing it; negative scales are cut to zero, so time does
        // not run backwards.
        node->timeScale = std::max(0.0F, scale);
    }
}

void TweenSystem::From(TweenId id, bool relative) {
    TweenNode* node = Find(id);
    if (!node) {
        return;
    }
    if (node->started || node->extras->startCaptured || node->IsSequence()) {
        Warn("From", "the tween has its start value already, or is a sequence");
        return;
    }
    if (!tweening::CaptureFrom(*node, relative)) {
        Warn("From", "punches, shakes, jumps and axis-add rotations have no from form");
    }
}

void TweenSystem::From(TweenId id, ValueKind kind, const glm::vec4& startValue) {
    TweenNode* node = Find(id);
    if (!node) {
        return;
    }
    // The order of the tests matters: SetStartValue changes the tween and must run only after the
    // other two have passed. A start value captured earlier is no obstacle in this check, unlike
    // in the overload above.
    if (node->started || node->IsSequence() || !tweening::SetStartValue(*node, kind, startValue)) {
        Warn("From", "the start value does not fit the tween, or it has started");
    }
}

void TweenSystem::SetCallback(TweenId id, TweenEvent event, TweenCallback&& callback) {
    TweenNode* node = Find(id);
    if (!node) {
        return;
    }
    // Replacing a callback could destroy the very callable that is executing. The depth does not
    // say which event is running, so every replacement is refused, while an event that has no
    // callback yet can still get one.
    if (node->extras->callbackDepth > 0 && node->HasCallback(event)) {
        Warn("callback change", "a callback of the tween is running; set callbacks when making it");
        return;
    }
    node->SetCallback(event, std::move(callback));
}

TweenNode* TweenSystem::OpenSequence(TweenId id, const char* operation) const {
    TweenNode* node = Find(id);
    if (!node) {
        return nullptr;
    }
    if (!node->IsSequence()) {
        Warn(operation, "not a sequence");
        return nullptr;
    }
    if (node->started || node->IsNested()) {
        Warn(operation, "the sequence has started or is nested; build it before it plays");
        return nullptr;
    }
    return node;
}

// The sequence passed in is itself not nested, as OpenSequence ensures, so it cannot lie inside
// the tween being inserted; together with the check for the sequence itself this rules out cycles.
TweenNode* TweenSystem::Transferable(TweenId tween, const TweenNode& sequence) const {
    TweenNode* node = Find(tween);
    if (!node) {
        Warn("sequence insert", "the tween is not active");
        return nullptr;
    }
    if (node == &sequence || node->IsNested() || node->started || node->extras->delayElapsed > 0.0) {
        Warn("sequence insert", "the tween has started, is nested already, or is the sequence itself");
        return nullptr;
    }
    return node;
}

// Moves a root tween into the sequence at a given time. Its delay becomes part of the entry: at 1
// second, with a delay of 0.5, a duration of 2 and 2 loops, the entry runs from 1.5 to 5.5. The
// child's old entry in roots_ stays until Animate drops it.
void TweenSystem::Insert(TweenId sequence, double atSeconds, TweenId tween) {
    TweenNode* owner = OpenSequence(sequence, "Insert");
    TweenNode* child = owner ? Transferable(tween, *owner) : nullptr;
    if (!child) {
        return;
    }
    if (child->loops < 0) {
        Warn("infinite loops", "a tween inside a sequence plays its loops once");
        // Has to precede FullDuration, which would otherwise make the end of the entry, and so the
        // sequence's duration, infinite.
        child->loops = 1;
    }
    const double at = std::max(0.0, atSeconds);
    const double start = at + child->extras->delay;
    const double end = start + child->FullDuration();
    // The delay now lives in the entry's start; leaving it here would make the child wait twice.
    child->extras->delay = 0.0;
    child->delayDone = true;
    child->SetParent(sequence.slot);
    const auto place =
        std::upper_bound(owner->extras->entries.begin(), owner->extras->entries.end(), start,
                         [](double time, const SequenceEntry& entry) { return time < entry.start; });
    owner->extras->entries.insert(place, SequenceEntry{start, end, tween.slot, 0});
    owner->duration = std::max(owner->duration, end);
    // The time before the child's delay is stored, so a tween joined to this one starts its own
    // delay at the same moment.
    owner->extras->lastInsert = at;
}

void TweenSystem::Append(TweenId sequence, TweenId tween) {
    if (const TweenNode* owner = OpenSequence(sequence, "Append")) {
        Insert(sequence, owner->duration, tween);
    }
}

void TweenSystem::Join(TweenId sequence, TweenId tween) {
    if (const TweenNode* owner = OpenSequence(sequence, "Join")) {
        // Before anything has been inserted, lastInsert is 0 and the tween lands at the start.
        Insert(sequence, owner->extras->lastInsert, tween);
    }
}

void TweenSystem::Prepend(TweenId sequence, TweenId tween) {
    TweenNode* owner = OpenSequence(sequence, "Prepend");
    // Checked before anything moves, so a refused tween leaves the sequence as it was; Insert
    // repeats the check and gets the same answer.
    const TweenNode* child = owner ? Transferable(tween, *owner) : nullptr;
    if (!child) {
        return;
    }
    // Must equal the length that Insert will give the child, which cuts endless loops to one. A
    // delay of 0.5 and a duration of 1 shift the present entries by 1.5, exactly the room the
    // child then takes.
    const double length = child->extras->delay + (child->loops < 0 ? child->duration : child->FullDuration());
    ShiftEntries(*owner, length);
    Insert(sequence, 0.0, tween);
}

void TweenSystem::AppendInterval(TweenId sequence, double seconds) {
    if (TweenNode* owner = OpenSequence(sequence, "AppendInterval")) {
        // The interval has no entry of its own. With a duration of 3 and an interval of 2, a
        // following Append starts at 5, but a following Join starts at 3, where the interval
        // begins.
        owner->extras->lastInsert = owner->duration;
        owner->duration += std::max(0.0, seconds);
    }
}

void TweenSystem::PrependInterval(TweenId sequence, double seconds) {
    if (TweenNode* owner = OpenSequence(sequence, "PrependInterval")) {
        ShiftEntries(*owner, std::max(0.0, seconds));
    }
}

void TweenSystem::InsertCallback(TweenId sequence, double atSeconds, TweenCallback&& callback) {
    if (TweenNode* owner = OpenSequence(sequence, "InsertCallback")) {
        PlaceCallback(*owner, std::max(0.0, atSeconds), std::move(callback));
    }
}

void TweenSystem::AppendCallback(TweenId sequence, TweenCallback&& callback) {
    if (TweenNode* owner = OpenSequence(sequence, "AppendCallback")) {
        PlaceCallback(*owner, owner->duration, std::move(callback));
    }
}

void TweenSystem::PrependCallback(TweenId sequence, TweenCallback&& callback) {
    if (TweenNode* owner = OpenSequence(sequence, "PrependCallback")) {
        PlaceCallback(*owner, 0.0, std::move(callback));
    }
}

// Callbacks are stored apart, and the entry refers to its callback by index. That list is only
// appended to while building, so indices stay right although entries are inserted in the middle of
// theirs.
void TweenSystem::PlaceCallback(TweenNode& sequence, double atSeconds, TweenCallback&& callback) {
    const auto index = static_cast<std::uint32_t>(sequence.extras->sequenceCallbacks.size());
    sequence.extras->sequenceCallbacks.push_back(std::move(callback));
    const auto place =
        std::upper_bound(sequence.extras->entries.begin(), sequence.extras->entries.end(), atSeconds,
                         [](double time, const SequenceEntry& entry) { return time < entry.start; });
    // Start and end are equal, so a callback takes no time; it lengthens the sequence only when
    // placed beyond its present end.
    sequence.extras->entries.insert(place, SequenceEntry{atSeconds, atSeconds, tweening::kNoSlot, index});
    sequence.duration = std::max(sequence.duration, atSeconds);
    sequence.extras->lastInsert = atSeconds;
}

// Moving all entries by the same amount keeps them sorted. lastInsert moves along, so that Join
// still refers to the same entry after a PrependInterval.
void TweenSystem::ShiftEntries(TweenNode& sequence, double seconds) {
    for (SequenceEntry& entry : sequence.extras->entries) {
        entry.start += seconds;
        entry.end += seconds;
    }
    sequence.duration += seconds;
    sequence.extras->lastInsert += seconds;
}

// Runs the action on each live root and counts those for which it returns true. Nothing is removed
// from roots_ here, so indices hold while actions kill tweens, and the entry is copied because
// callbacks may make the list reallocate.
template <class Action>
int TweenSystem::ForEachRoot(Action action) {
    // Tweens made by callbacks on the way are not visited.
    const std::size_t count = roots_.size();
    int reached = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const RootEntry entry = roots_[i];
        TweenNode& node = *entry.node;
        if (node.serial == entry.serial && node.IsAlive() && !node.IsNested() && action(node)) {
            ++reached;
        }
    }
    return reached;
}

int TweenSystem::KillAll(bool complete) {
    return ForEachRoot([&](TweenNode& node) {
        if (complete) {
            player_->Complete(node, false);
        }
        player_->Kill(node, true);
        return true;
    });
}

int TweenSystem::KillTweensOf(ObjectId object, bool complete) {
    return ForEachRoot([&](TweenNode& node) {
        // Only roots are visited, so a tween nested in a sequence is not matched by its own
        // target; the sequence needs a matching target or link.
        if (!MatchesObject(node, object)) {
            return false;
        }
        if (complete) {
            player_->Complete(node, false);
        }
        player_->Kill(node, true);
        return true;
    });
}

// Paused and completed tweens count too, as long as they are alive and their objects exist; nested
// ones are skipped.
bool TweenSystem::IsTweening(ObjectId object) const {
    for (const RootEntry& entry : roots_) {
        const TweenNode& node = *entry.node;
        if (node.serial == entry.serial && node.IsAlive() && !node.IsNested() &&
            MatchesObject(node, object) && tweening::TargetsAlive(node)) {
            return true;
        }
    }
    return false;
}

// The count covers every live root, including those that were paused before.
int TweenSystem::PauseAll() {
    return ForEachRoot([](TweenNode& node) {
        node.paused = true;
        return true;
    });
}

int TweenSystem::PlayAll() {
    return ForEachRoot([](TweenNode& node) {
        node.paused = false;
        return true;
    });
}

// Unlike IsTweening, this does not check objects, so a tween whose object is gone still counts
// until the next Animate kills it.
int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const RootEntry& entry : roots_) {
        const TweenNode& node = *entry.node;
        if (node.serial == entry.serial && node.IsAlive() && !node.IsNested()) {
            ++count;
        }
    }
    return count;
}

std::size_t TweenSystem::PoolCapacity() const {
    return pool_->Capacity();
}

} // namespace engine
