/*
 * Turns the tutorial's state into taps. Follow looks for the hand first, and only when none is
 * shown does it check whether the current step waits for a touch anywhere. Between calls,
 * lastHand_ keeps the hand's previous position and nextTap_ the earliest time of the next tap,
 * while the tutorial's objects are looked up anew each time.
 */
#include "app/airport/TutorialFollower.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Screen.h"
#include "tutorial/steps/WaitForClick.h"
#include "tutorial/system/TutorialManager.h"
#include "tutorial/system/TutorialSystem.h"

#include <glm/geometric.hpp>

namespace {

using VelmoraGame::TutorialSystem::TutorialManager;
using VelmoraGame::TutorialSystem::TutorialStepChecker;

// A touch on the airport itself: the middle of the screen, below the speech bubble's usual place.
constexpr glm::vec2 kWorldTouch{0.5F, 0.45F};

const TutorialStepChecker* CurrentChecker(const engine::World& world) {
    const TutorialManager* manager = world.FindObjectOfType<TutorialManager>();
    // The index can lie before the first step or past the last, so both ends are checked before it
    // is used.
    if (!manager || manager->activeTutorialIndex < 0 ||
        manager->activeTutorialIndex >= static_cast<int>(manager->tutorials.size())) {
        return nullptr;
    }
    return manager->tutorials[static_cast<std::size_t>(manager->activeTutorialIndex)].stepChecker.Get();
}

} // namespace

bool TutorialFollower::IsRunning(const engine::World& world) {
    const TutorialManager* manager = world.FindObjectOfType<TutorialManager>();
    return manager && manager->HasActiveTutorial() &&
           manager->activeTutorialIndex < static_cast<int>(manager->tutorials.size());
}

void TutorialFollower::Follow(engine::World& world, engine::InputSystem& input) {
    const double now = world.time().time();
    if (now < nextTap_) {
        return;
    }
    const auto point = HandPoint(world);
    if (point) {
        if (HandRests(world, *point)) {
            input.Tap(*point);
            nextTap_ = now + kTapSeconds;
        }
        // A hand still moving ends the look here too; nextTap_ is unchanged, so the next call
        // looks again.
        return;
    }
    // A hand that reappears must be seen at rest anew, even at its old place.
    lastHand_.reset();
    if (WaitsForAnyTouch(world)) {
        // Scales the fractions to the screen: at 1000 by 2000 the tap lands at (500, 900).
        input.Tap(kWorldTouch * engine::Screen::Metrics(world).size());
        nextTap_ = now + kTapSeconds;
    }
}

std::optional<glm::vec2> TutorialFollower::HandPoint(const engine::World& world) {
    const auto* presentation = world.FindObjectOfType<VelmoraGame::TutorialSystem::TutorialSystem>();
    const engine::SceneObject* cursor = presentation ? presentation->cursor.Get() : nullptr;
    if (!cursor || !cursor->activeInHierarchy()) {
        return std::nullopt;
    }
    return glm::vec2(cursor->transform().position());
}

bool TutorialFollower::HandRests(const engine::World& world, const glm::vec2& point) {
    const float reach = kRestingShare * engine::Screen::Metrics(world).size().y;
    const bool rests = lastHand_ && glm::length(point - *lastHand_) <= reach;
    // Stored even when the hand moved, so each look compares with the one before it. The first
    // look has nothing to compare with and gives false.
    lastHand_ = point;
    return rests;
}

bool TutorialFollower::WaitsForAnyTouch(const engine::World& world) {
    const TutorialStepChecker* checker = CurrentChecker(world);
    return checker && checker->isActiveAndEnabled() &&
           dynamic_cast<const VelmoraGame::TutorialSystem::WaitForClick*>(checker) != nullptr;
}
