/*
 * Turns injected input into the state of one frame. The injection calls only queue events stamped
 * with a due frame; BeginFrame then ends the previous frame, applies what is due in queue order,
 * keeps the rest and updates the axes last. Finger events also drive the UI and the callbacks, so
 * listeners run in the middle of that loop: later events of the frame are not applied yet and the
 * axes still hold the previous frame's values.
 */
#include "engine/input/InputSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Returns the target itself once it is within one step, so a value never overshoots and settles on
// exactly 0 or 1: 0.98 towards 1 with a step of 0.05 gives 1.
float MoveTowards(float value, float target, float maximumStep) {
    if (std::abs(target - value) <= maximumStep) {
        return target;
    }
    return value + (target > value ? maximumStep : -maximumStep);
}

} // namespace

// The frame counter starts at the world's own count. From 0 in a world already at frame 500, the
// steps of a Drag queued before the first BeginFrame would all be overdue and collapse into one
// frame.
InputSystem::InputSystem(World& world, InputSettings settings)
    : world_(world), settings_(settings), ui_(world), frame_(world.time().frameCount()) {}

InputSystem* InputSystem::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::BeginFrame(World& world) {
    frame_ = world.time().frameCount();
    const float realDelta = world.time().unscaledDeltaTime();
    EndPreviousFrame(realDelta);
    later_.clear();
    // The camera is read before any event is applied, since presses and releases hit-test the UI.
    // With nothing queued the matrix is not refreshed.
    if (!events_.empty()) {
        AimWorldCanvases(world);
    }
    // By index and by copy: a listener may inject more input, which waits for a later frame.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];
        if (event.dueFrame <= frame_) {
            Apply(event);
        } else {
            later_.push_back(event);
        }
    }
    // Events injected by listeners were appended while the loop ran and, being due next frame at
    // the earliest, have also been moved to later_. Nothing is lost and the order is kept.
    events_.swap(later_);
    UpdateAxes(realDelta);
}

// Elements of canvases in the world are hit through the main camera, as the player sees them.
void InputSystem::AimWorldCanvases(const World& world) {
    const Camera* camera = Camera::main(world);
    ui_.SetWorldCamera(camera ? std::optional<glm::mat4>(camera->viewProjectionMatrix()) : std::nullopt);
}

void InputSystem::EndPreviousFrame(float realDelta) {
    for (KeyState& key : keys_) {
        key.down = false;
        key.up = false;
    }
    std::erase_if(fingers_, [](const Finger& finger) { return finger.up; });
    for (Finger& finger : fingers_) {
        finger.down = false;
        // Set once per frame, before the events, so that several moves in one frame add up: from
        // 10 through 14 to 20 gives a delta of 10.
        finger.lastScreenPosition = finger.screenPosition;
        finger.age += realDelta;
    }
    scrollNotches_ = 0.0F;
}

void InputSystem::Queue(Event event, int framesFromNow) {
    // The extra 1 keeps input out of the running frame, and a negative delay counts as 0.
    event.dueFrame = frame_ + 1 + std::max(0, framesFromNow);
    events_.push_back(event);
}

void InputSystem::QueueKey(EventKind kind, Key key) {
    Event event;
    event.kind = kind;
    event.key = key;
    Queue(event, 0);
}

void InputSystem::PressKey(Key key) {
    QueueKey(EventKind::KeyDown, key);
}

void InputSystem::ReleaseKey(Key key) {
    QueueKey(EventKind::KeyUp, key);
}

// Both events fall in the same frame, which then reads GetKeyDown and GetKeyUp as true but GetKey
// as false; the keyboard axes, which look at held keys, do not move.
void InputSystem::TapKey(Key key) {
    PressKey(key);
    ReleaseKey(key);
}

void InputSystem::QueueFinger(EventKind kind, int index, const glm::vec2& screenPoint) {
    Event event;
    event.kind = kind;
    event.finger = index;
    event.position = screenPoint;
    Queue(event, 0);
}

void InputSystem::PressFinger(int index, const glm::vec2& screenPoint) {
    QueueFinger(EventKind::FingerDown, index, screenPoint);
}

void InputSystem::MoveFinger(int index, const glm::vec2& screenPoint) {
    QueueFinger(EventKind::FingerMove, index, screenPoint);
}

void InputSystem::ReleaseFinger(int index, const glm::vec2& screenPoint) {
    QueueFinger(EventKind::FingerUp, index, screenPoint);
}

void InputSystem::Tap(const glm::vec2& screenPoint, int index) {
    PressFinger(index, screenPoint);
    ReleaseFinger(index, screenPoint);
}

// With 4 frames from x = 0 to 80, the press is due next frame, the moves to 20, 40, 60 and 80 in
// the four after it, and the lift one frame later. At 60 frames per second that takes under 0.1 s,
// so with the default settings so short a drag still counts as a tap.
void InputSystem::Drag(const glm::vec2& from, const glm::vec2& to, int frames, int index) {
    const int steps = std::max(1, frames);
    Event event;
    event.finger = index;
    event.kind = EventKind::FingerDown;
    event.position = from;
    Queue(event, 0);
    event.kind = EventKind::FingerMove;
    for (int step = 1; step <= steps; ++step) {
        event.position = from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
        Queue(event, step);
    }
    event.kind = EventKind::FingerUp;
    event.position = to;
    Queue(event, steps + 1);
}

// Spreading from 100 to 300 over 2 frames puts finger 1 at 50, 100 and then 150 pixels left of the
// centre, with finger 2 mirrored. Finger 0 is not used, so the mouse position stays as it was.
void InputSystem::Pinch(const glm::vec2& centre, float startSpread, float endSpread, int frames) {
    const int steps = std::max(1, frames);
    const auto place = [&](EventKind kind, float spread, int framesFromNow) {
        Event event;
        event.kind = kind;
        for (const int finger : {1, 2}) {
            event.finger = finger;
            event.position = centre + glm::vec2((finger == 1 ? -0.5F : 0.5F) * spread, 0.0F);
            Queue(event, framesFromNow);
        }
    };
    place(EventKind::FingerDown, startSpread, 0);
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        place(EventKind::FingerMove, startSpread + (endSpread - startSpread) * t, step);
    }
    place(EventKind::FingerUp, endSpread, steps + 1);
}

void InputSystem::MoveMouse(const glm::vec2& screenPoint) {
    Event event;
    event.kind = EventKind::MouseMove;
    event.position = screenPoint;
    Queue(event, 0);
}

void InputSystem::ScrollWheel(float notches) {
    Event event;
    event.kind = EventKind::Scroll;
    event.amount = notches;
    Queue(event, 0);
}

void InputSystem::Apply(const Event& event) {
    switch (event.kind) {
    case EventKind::KeyDown:
        // A press of a key already held is ignored, so down is raised once per press. Key::None is
        // never stored and always reads as released.
        if (event.key != Key::None && !State(event.key).held) {
            State(event.key).held = true;
            State(event.key).down = true;
        }
        break;
    case EventKind::KeyUp:
        if (event.key != Key::None && State(event.key).held) {
            State(event.key).held = false;
            State(event.key).up = true;
        }
        break;
    case EventKind::FingerDown:
        ApplyFingerDown(event.finger, event.position);
        break;
    case EventKind::FingerMove:
        ApplyFingerMove(event.finger, event.position);
        break;
    case EventKind::FingerUp:
        ApplyFingerUp(event.finger, event.position);
        break;
    case EventKind::MouseMove:
        mousePosition_ = event.position;
        break;
    case EventKind::Scroll:
        scrollNotches_ += event.amount;
        break;
    }
}

void InputSystem::ApplyFingerDown(int index, const glm::vec2& position) {
    // A second press without a lift first ends the old one, with its UI release and callbacks, so
    // at most one unlifted finger has a given index.
    if (Find(index)) {
        ApplyFingerUp(index, position);
    }
    Finger finger;
    finger.index = index;
    finger.screenPosition = position;
    finger.lastScreenPosition = position;
    finger.startScreenPosition = position;
    finger.down = true;
    finger.startedOverUi = ui_.PointerDown(position, index);
    if (index == 0) {
        mousePosition_ = position;
    }
    fingers_.push_back(finger);
    onFingerDown.Invoke(finger);
}

// Moves of a finger that is not down are dropped, so plain mouse hovering does not reach the UI
// from here. Travel keeps its maximum: a finger that wanders off and returns to its start is still
// no tap.
void InputSystem::ApplyFingerMove(int index, const glm::vec2& position) {
    Finger* finger = Find(index);
    if (!finger) {
        return;
    }
    finger->screenPosition = position;
    finger->travel = std::max(finger->travel, glm::distance(position, finger->startScreenPosition));
    if (index == 0) {
        mousePosition_ = position;
    }
    ui_.PointerMove(position, index);
}

void InputSystem::ApplyFingerUp(int index, const glm::vec2& position) {
    Finger* finger = Find(index);
    if (!finger) {
        return;
    }
    // The release point counts as a last move, so travel includes it before the tap is judged. The
    // pointer stays valid, because fingers_ grows only on a press and shrinks only at the start of
    // a frame.
    ApplyFingerMove(index, position);
    finger->overUiAtRelease = ui_.IsPointerOverUi(position);
    finger->up = true;
    finger->tap = finger->age <= settings_.tapSeconds && finger->travel <= TapTravelPixels();
    // A copy for the listeners: the UI's click handlers run first and may change what is on screen.
    const Finger lifted = *finger;
    ui_.PointerUp(position, index);
    onFingerUp.Invoke(lifted);
    if (!lifted.tap) {
        return;
    }
    onFingerTap.Invoke(lifted);
    if (!lifted.IsOverUi()) {
        onWorldTap.Invoke(lifted);
    }
}

// Skips lifted fingers, which stay listed until the next frame; otherwise a press in the frame of
// a lift would find the old entry.
Finger* InputSystem::Find(int index) {
    const auto it = std::find_if(fingers_.begin(), fingers_.end(), [index](const Finger& finger) {
        return finger.index == index && !finger.up;
    });
    return it == fingers_.end() ? nullptr : &*it;
}

// After a lift and a new press in one frame the list holds two entries of the same index. The
// unlifted one wins; with none, the latest lifted one is returned.
const Finger* InputSystem::FindFinger(int index) const {
    const Finger* lifted = nullptr;
    for (const Finger& finger : fingers_) {
        if (finger.index != index) {
            continue;
        }
        if (!finger.up) {
            return &finger;
        }
        lifted = &finger;
    }
    return lifted;
}

// With the defaults, 400 dpi gives 100 * 400 / 200 = 200 pixels. An unknown density (0 or less)
// leaves the reference distance unscaled.
float InputSystem::TapTravelPixels() const {
    const float dpi = Screen::Metrics(world_).dpi;
    return settings_.tapTravelReferencePixels * (dpi > 0.0F ? dpi / settings_.referenceDpi : 1.0F);
}

bool InputSystem::GetKey(Key key) const {
    return State(key).held;
}

bool InputSystem::GetKeyDown(Key key) const {
    return State(key).down;
}

bool InputSystem::GetKeyUp(Key key) const {
    return State(key).up;
}

float InputSystem::KeyAxis(Key negative, Key negativeAlternative, Key positive,
                           Key positiveAlternative) const {
    const bool towardsNegative = GetKey(negative) || GetKey(negativeAlternative);
    const bool towardsPositive = GetKey(positive) || GetKey(positiveAlternative);
    return (towardsPositive ? 1.0F : 0.0F) - (towardsNegative ? 1.0F : 0.0F);
}

// Runs after the events, so a key pressed this frame already counts. At the default rate of 3 and
// 1/60 s a frame moves the value by 0.05, reaching full deflection in a third of a second.
// Opposite keys held together cancel to 0 and let the value fall back at the gravity rate.
void InputSystem::UpdateAxes(float realDelta) {
    const auto smooth = [&](AxisState& axis, float target) {
        axis.raw = target;
        if (target == 0.0F) {
            axis.value = MoveTowards(axis.value, 0.0F, settings_.axisGravity * realDelta);
            return;
        }
        // On a reversal the old deflection is dropped first: at -0.4 with the target now 1, the
        // next value is 0.05 rather than -0.35.
        if (axis.value != 0.0F && (axis.value > 0.0F) != (target > 0.0F)) {
            axis.value = 0.0F;
        }
        axis.value = MoveTowards(axis.value, target, settings_.axisSensitivity * realDelta);
    };
    smooth(horizontal_, KeyAxis(Key::LeftArrow, Key::A, Key::RightArrow, Key::D));
    smooth(vertical_, KeyAxis(Key::DownArrow, Key::S, Key::UpArrow, Key::W));
    scroll_.raw = scrollNotches_ * settings_.scrollAxisPerNotch;
    scroll_.value = scroll_.raw;
}

const InputSystem::AxisState* InputSystem::FindAxis(std::string_view name) {
    if (name == "Horizontal") {
        return &horizontal_;
    }
    if (name == "Vertical") {
        return &vertical_;
    }
    if (name == "Mouse ScrollWheel") {
        return &scroll_;
    }
    // The insert succeeds only for a new name, which limits the warning to one per name even when
    // a component asks every frame.
    if (warnedAxes_.insert(std::string(name)).second) {
        Log::Warning("Input axis '" + std::string(name) + "' is not set up.");
    }
    return nullptr;
}

float InputSystem::GetAxis(std::string_view name) {
    const AxisState* axis = FindAxis(name);
    return axis ? axis->value : 0.0F;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    const AxisState* axis = FindAxis(name);
    return axis ? axis->raw : 0.0F;
}

} // namespace engine
