/*
 * Drives two independent animations from the world's time. The clock gathers scaled frame time
 * into whole seconds, carries those into minutes and hours, and then turns its three hands to
 * match. The sprite player keeps no state and works out its frame anew from the total time.
 */
#include "framework/ui/Clock.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <ctime>

namespace {

void RotateAboutZ(const engine::Ref<engine::SceneObject>& hand, float degrees) {
    if (engine::SceneObject* object = hand.Get()) {
        object->transform().SetLocalEulerAngles({0.0F, 0.0F, degrees});
    }
}

} // namespace

void Clock::Start() {
    // Otherwise the clock runs on from the authored hour, minutes and seconds.
    if (!realTime) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    hour = local.tm_hour;
    minutes = local.tm_min;
    seconds = local.tm_sec;
}

void Clock::Update() {
    msecs += world().time().deltaTime() * clockSpeed;
    if (msecs >= 1.0F) {
        // msecs holds a fraction of a second, not milliseconds. Subtracting keeps the remainder,
        // 0.02 out of 1.02, so the clock doesn't lose time at each tick.
        msecs -= 1.0F;
        AdvanceOneSecond();
    }
    PlaceHands();
}

void Clock::AdvanceOneSecond() {
    if (++seconds < 60) {
        return;
    }
    seconds = 0;
    if (++minutes < 60) {
        return;
    }
    minutes = 0;
    if (++hour >= 24) {
        hour = 0;
    }
}

void Clock::PlaceHands() const {
    RotateAboutZ(pointerSeconds, static_cast<float>(seconds) * 6.0F);
    RotateAboutZ(pointerMinutes, static_cast<float>(minutes) * 6.0F);
    // The hour hand turns 360 / 12 = 30 degrees an hour and creeps half a degree a minute. At
    // 15:30 that is 450 + 15 = 465, the same place as 105, so 24-hour values need no wrapping.
    RotateAboutZ(pointerHours, static_cast<float>(hour) * 30.0F + static_cast<float>(minutes) * 0.5F);
}

void SpriteSheetPlayer::Update() {
    engine::Image* target = image.Get();
    if (!target || frames.empty()) {
        return;
    }
    const double count = static_cast<double>(frames.size());
    // The remainder loops the animation: 8 frames at 10 per second, 1.3 seconds in, give 13 mod 8
    // = frame 5. The check for empty frames above keeps the divisor from being zero.
    const double position = std::fmod(world().time().time() * static_cast<double>(framesPerSecond), count);
    const auto index = static_cast<std::size_t>(std::floor(position));
    target->sprite = frames[index < frames.size() ? index : 0];
}
