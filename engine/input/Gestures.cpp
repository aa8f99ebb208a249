/*
 * Reduces a list of fingers to a centre, a drag vector and a zoom factor. Takes decides which
 * fingers count, and the two templates average over those, with Now or Before choosing this
 * frame's position or the previous one. Nothing is kept between calls, so each result depends only
 * on the arguments.
 */
#include "engine/input/Gestures.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

bool Takes(const Finger& finger, const FingerFilter& filter) {
    return finger.held() && !(filter.ignoreStartedOverUi && finger.startedOverUi);
}

template <class Position>
glm::vec2 Mean(const std::vector<Finger>& fingers, const FingerFilter& filter, Position position) {
    glm::vec2 sum{0.0F};
    int count = 0;
    for (const Finger& finger : fingers) {
        if (Takes(finger, filter)) {
            sum += position(finger);
            ++count;
        }
    }
    // With no finger taking part this gives (0, 0) instead of dividing by zero; Count tells that
    // case from a real centre at the origin.
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

template <class Position>
float MeanDistance(const std::vector<Finger>& fingers, const FingerFilter& filter, const glm::vec2& centre,
                   Position position) {
    float sum = 0.0F;
    int count = 0;
    for (const Finger& finger : fingers) {
        if (Takes(finger, filter)) {
            sum += glm::distance(position(finger), centre);
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0F;
}

glm::vec2 Now(const Finger& finger) {
    return finger.screenPosition;
}

glm::vec2 Before(const Finger& finger) {
    return finger.lastScreenPosition;
}

} // namespace

int Gestures::Count(const std::vector<Finger>& fingers, const FingerFilter& filter) {
    int count = 0;
    for (const Finger& finger : fingers) {
        count += Takes(finger, filter) ? 1 : 0;
    }
    return count;
}

glm::vec2 Gestures::ScreenCenter(const std::vector<Finger>& fingers, const FingerFilter& filter) {
    return Mean(fingers, filter, Now);
}

glm::vec2 Gestures::LastScreenCenter(const std::vector<Finger>& fingers, const FingerFilter& filter) {
    return Mean(fingers, filter, Before);
}

glm::vec2 Gestures::ScreenDelta(const std::vector<Finger>& fingers, const FingerFilter& filter) {
    if (Count(fingers, filter) < filter.requiredCount) {
        return glm::vec2(0.0F);
    }
    // Both means cover the same fingers, so one joining this frame causes no jump, though it does
    // dilute the drag: one finger moving 10 pixels beside a newly pressed one gives 5.
    return ScreenCenter(fingers, filter) - LastScreenCenter(fingers, filter);
}

float Gestures::PinchScale(const std::vector<Finger>& fingers, float wheelNotches, float wheelSensitivity,
                           const FingerFilter& filter) {
    float scale = 1.0F;
    // Two at least, whatever the filter says, because a single finger is always at distance 0 from
    // its own centre.
    if (Count(fingers, filter) >= std::max(2, filter.requiredCount)) {
        const float now = MeanDistance(fingers, filter, ScreenCenter(fingers, filter), Now);
        const float before = MeanDistance(fingers, filter, LastScreenCenter(fingers, filter), Before);
        if (now > 0.0F && before > 0.0F) {
            // Two fingers going from 100 to 150 pixels apart have mean distances of 50 and 75, a
            // scale of 1.5.
            scale = now / before;
        }
    }
    if (wheelNotches != 0.0F) {
        // A power makes notches reversible: at 0.1, two notches give 1.21 and two back give 1 /
        // 1.21.
        scale *= std::pow(1.0F + wheelSensitivity, wheelNotches);
    }
    return scale;
}

} // namespace engine
