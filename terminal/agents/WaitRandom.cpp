#include "terminal/agents/WaitRandom.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

// Frame steps of 1/60 s add up to a hair under whole seconds in floats.
constexpr float kSlack = 1e-5F;

} // namespace

void WaitRandom::OnStart() {
    waitTime = world().random().Range(waitMin.value(), waitMax.value());
    OnUpdate();
}

void WaitRandom::OnUpdate() {
    if (elapsedTime() + kSlack >= waitTime) {
        EndAction(finishStatus.value() == FinishStatus::Success);
    }
}
