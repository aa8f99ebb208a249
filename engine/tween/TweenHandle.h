#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <utility>

namespace engine {

class Transform;

// A tween's slot in the tween pool and the serial it held when the tween was made. Serials never repeat,
// so an old handle never reaches a newer tween that reuses the slot.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;

    bool IsNull() const { return serial == 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

enum class TweenEvent : std::uint8_t { Start, Update, StepComplete, Complete, Kill };
inline constexpr int kTweenEventCount = 5;

// The controls shared by tween and sequence handles. A handle is a small value that components keep in
// fields ("the running tween"); every call on a handle whose tween has finished or was killed is a
// harmless no-op, and its queries read as inactive.
//
// Settings return the handle so they chain; make them when the tween is created. Callbacks run on the
// main thread while tweens step; they may kill or start tweens (this one included) and destroy objects.
template <class Derived>
class TweenControls {
public:
    TweenId Id() const { return id_; }

    // Alive: not killed, not finished (with auto-kill). A tween whose link or target object is gone reads
    // inactive at once, and is removed on the next step.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not yet complete (also while waiting out its delay).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, without the delay; with includeLoops the loops before the current one count too.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for infinite loops); without the delay.
    float Duration(bool includeLoops = true) const;
    // Elapsed / Duration in [0, 1].
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Stops the tween for good. With complete, it first jumps to its end value and fires OnComplete
    // (once: not again if it had completed already). OnKill fires in both cases.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // Back to the start values and playing again (waiting out the delay again with includeDelay).
    void Restart(bool includeDelay = true) const;
    // Back to the start values and paused.
    void Rewind() const;
    // Jumps to the end and fires OnComplete; nested callbacks and OnUpdate only withCallbacks.
    void Complete(bool withCallbacks = false) const;

    Derived& SetEase(Ease ease);
    Derived& SetDelay(float seconds);
    // count -1 loops forever.
    Derived& SetLoops(int count, LoopType type = LoopType::Restart);
    // Real-time tweens advance with the unscaled real frame time and keep running at time scale 0;
    // the others advance with game time.
    Derived& SetUpdate(bool realTime);
    // The tween dies (silently: no OnComplete, no OnKill) when this object is destroyed. It keeps running
    // while the object is inactive.
    Derived& SetLink(const Object& object);
    Derived& SetLink(const Transform& transform);
    // The object the tween animates, for Tween::Kill(target); like a link, its destruction kills the tween.
    Derived& SetTarget(const Object& object);
    // The end value counts from the start value ("by" instead of "to").
    Derived& SetRelative(bool relative = true);
    // Off: a finished tween stays alive (complete) for Restart, until killed.
    Derived& SetAutoKill(bool autoKill);
    // Multiplies the frame time this tween advances by.
    Derived& SetTimeScale(float scale);
    // Plays from the given end value to the current value; the target jumps to the given value at once.
    Derived& From(bool relative = false);
    // Starts from this value instead of the value at start.
    template <TweenValue V>
    Derived& From(const V& startValue) {
        return FromPacked(TweenValueTraits<std::remove_cvref_t<V>>::kKind,
                          TweenValueTraits<std::remove_cvref_t<V>>::Pack(startValue));
    }

    template <class F>
    Derived& OnStart(F&& callback) {
        return SetCallback(TweenEvent::Start, TweenCallback(std::forward<F>(callback)));
    }
    template <class F>
    Derived& OnUpdate(F&& callback) {
        return SetCallback(TweenEvent::Update, TweenCallback(std::forward<F>(callback)));
    }
    template <class F>
    Derived& OnStepComplete(F&& callback) {
        return SetCallback(TweenEvent::StepComplete, TweenCallback(std::forward<F>(callback)));
    }
    template <class F>
    Derived& OnComplete(F&& callback) {
        return SetCallback(TweenEvent::Complete, TweenCallback(std::forward<F>(callback)));
    }
    template <class F>
    Derived& OnKill(F&& callback) {
        return SetCallback(TweenEvent::Kill, TweenCallback(std::forward<F>(callback)));
    }

    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.id_ == b.id_; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}
    Derived& Self() { return static_cast<Derived&>(*this); }

private:
    Derived& SetCallback(TweenEvent event, TweenCallback&& callback);
    Derived& FromPacked(ValueKind kind, const glm::vec4& value);

    TweenId id_;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenControls(id) {}
};

// A timeline of tweens, intervals and callbacks. The tweens put into it belong to it: they play on its
// clock, and it kills them with itself. Build it in the frame it is made, before it starts playing.
class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenId id) : TweenControls(id) {}
    operator TweenHandle() const { return TweenHandle(Id()); }

    // After everything so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same time as the last thing appended or inserted.
    SequenceHandle& Join(const TweenHandle& tween);
    // At the given time; the sequence grows to fit it.
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    // At the start, moving everything else later by its length.
    SequenceHandle& Prepend(const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);

    template <class F>
    SequenceHandle& AppendCallback(F&& callback) {
        return AddCallback(CallbackPlace::Append, 0.0F, TweenCallback(std::forward<F>(callback)));
    }
    template <class F>
    SequenceHandle& InsertCallback(float atSeconds, F&& callback) {
        return AddCallback(CallbackPlace::Insert, atSeconds, TweenCallback(std::forward<F>(callback)));
    }
    template <class F>
    SequenceHandle& PrependCallback(F&& callback) {
        return AddCallback(CallbackPlace::Prepend, 0.0F, TweenCallback(std::forward<F>(callback)));
    }

private:
    enum class CallbackPlace : std::uint8_t { Append, Insert, Prepend };
    SequenceHandle& AddCallback(CallbackPlace place, float atSeconds, TweenCallback&& callback);
};

extern template class TweenControls<TweenHandle>;
extern template class TweenControls<SequenceHandle>;

} // namespace engine
