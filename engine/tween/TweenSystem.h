#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class World;

namespace tweening {
class TweenPlayer;
class TweenPool;
struct TweenNode;
} // namespace tweening

// Owns and steps every tween of a world, once per frame in the animate phase. Game code reaches it
// through Tween and the handles; this interface works on ids.
//
// Tweens made during a frame's updates take their first step in the same frame; tweens made by tween
// callbacks take theirs in the next. A tween takes its start value when it starts, after its delay.
// Tweens whose object (transform tweens), target or link is destroyed die silently, without OnComplete
// and OnKill, since those usually reach into the object that is gone.
class TweenSystem final : public FrameSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    const char* Name() const override { return "tweens"; }
    // Real-time tweens advance by the unscaled frame time, the others by game time.
    void Animate(World& world) override;

    // The tween system of the running world, or nothing.
    static TweenSystem* TryCurrent();

    Ease defaultEase() const { return defaultEase_; }
    // The curve of tweens made from now on without an ease of their own (Ease::Unset).
    void SetDefaultEase(Ease ease);

    TweenId MakeValueTween(ValueKind kind, ValueGetter getter, ValueSetter setter, const glm::vec4& end,
                           float duration);
    // Position, LocalPosition or Scale; axis 0..2 animates that component alone (to end[axis]).
    TweenId MakeVectorTween(const SceneObject& object, TransformChannel channel, int axis,
                            const glm::vec3& end, float duration);
    // Rotation or LocalRotation to Euler angles in degrees.
    TweenId MakeRotationTween(const SceneObject& object, TransformChannel channel, const glm::vec3& degrees,
                              RotateMode mode, float duration);
    TweenId MakeQuaternionTween(const SceneObject& object, TransformChannel channel, const glm::quat& end,
                                float duration);
    // LocalPosition, Scale or LocalRotation (degrees); back on the start value at the end.
    TweenId MakePunch(const SceneObject& object, TransformChannel channel, const glm::vec3& punch,
                      float duration, int vibrato, float elasticity);
    TweenId MakeShake(const SceneObject& object, TransformChannel channel, const glm::vec3& strength,
                      float duration, int vibrato, float randomness, bool fadeOut);
    // Position or LocalPosition; ends exactly on end.
    TweenId MakeJump(const SceneObject& object, TransformChannel channel, const glm::vec3& end, float power,
                     int jumps, float duration);
    TweenId MakeSequence();
    TweenId MakeDelayedCall(float seconds, TweenCallback callback, bool realTime);

    bool IsActive(TweenId id) const;
    bool IsPlaying(TweenId id) const;
    bool IsComplete(TweenId id) const;
    float Elapsed(TweenId id, bool includeLoops) const;
    float Duration(TweenId id, bool includeLoops) const;
    int CompletedLoops(TweenId id) const;

    // Control of root tweens; a tween inside a sequence answers only to its sequence.
    void Kill(TweenId id, bool complete);
    void Pause(TweenId id);
    void Play(TweenId id);
    void Restart(TweenId id, bool includeDelay);
    void Rewind(TweenId id);
    void Complete(TweenId id, bool withCallbacks);

    void SetEase(TweenId id, Ease ease);
    void SetDelay(TweenId id, float seconds);
    void SetLoops(TweenId id, int count, LoopType type);
    void SetRealTime(TweenId id, bool realTime);
    void SetLink(TweenId id, ObjectId object);
    void SetTarget(TweenId id, ObjectId object);
    void SetRelative(TweenId id, bool relative);
    void SetAutoKill(TweenId id, bool autoKill);
    void SetTimeScale(TweenId id, float scale);
    void From(TweenId id, bool relative);
    void From(TweenId id, ValueKind kind, const glm::vec4& startValue);
    void SetCallback(TweenId id, TweenEvent event, TweenCallback&& callback);

    void Insert(TweenId sequence, double atSeconds, TweenId tween);
    void Append(TweenId sequence, TweenId tween);
    void Join(TweenId sequence, TweenId tween);
    void Prepend(TweenId sequence, TweenId tween);
    void AppendInterval(TweenId sequence, double seconds);
    void PrependInterval(TweenId sequence, double seconds);
    void InsertCallback(TweenId sequence, double atSeconds, TweenCallback&& callback);
    void AppendCallback(TweenId sequence, TweenCallback&& callback);
    void PrependCallback(TweenId sequence, TweenCallback&& callback);

    // Over root tweens; each returns how many it reached.
    int KillAll(bool complete);
    // Tweens whose target or link is this object.
    int KillTweensOf(ObjectId object, bool complete);
    bool IsTweening(ObjectId object) const;
    int PauseAll();
    int PlayAll();
    // Root tweens and sequences alive now.
    int ActiveCount() const;
    // Records the pool holds, in use or free.
    std::size_t PoolCapacity() const;

private:
    // Records never move, so the step reaches each one straight through its pointer.
    struct RootEntry {
        tweening::TweenNode* node = nullptr;
        std::uint32_t slot = 0;
        std::uint32_t serial = 0;
    };

    std::uint32_t NewSlot();
    tweening::TweenNode& Node(std::uint32_t slot) const;
    TweenId Register(std::uint32_t slot);
    tweening::TweenNode* Find(TweenId id) const;
    // A root tween for a control or a setting; nested ones are refused with a warning.
    tweening::TweenNode* Root(TweenId id, const char* operation) const;
    tweening::TweenNode* OpenSequence(TweenId id, const char* operation) const;
    tweening::TweenNode* Transferable(TweenId tween, const tweening::TweenNode& sequence) const;
    std::uint32_t NewTransformSlot(const SceneObject& object, TransformChannel channel, float duration);
    void StepRoot(tweening::TweenNode& node, double dt);
    void PlaceCallback(tweening::TweenNode& sequence, double atSeconds, TweenCallback&& callback);
    void ShiftEntries(tweening::TweenNode& sequence, double seconds);
    template <class Action>
    int ForEachRoot(Action action);

    World& world_;
    std::unique_ptr<tweening::TweenPool> pool_;
    std::unique_ptr<tweening::TweenPlayer> player_;
    std::vector<RootEntry> roots_;
    Ease defaultEase_ = kDefaultEase;
};

} // namespace engine
