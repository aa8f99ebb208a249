#pragma once

#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Param.h"

#include <string>

enum class FinishStatus { Failure, Success };

// Waits a random time of game seconds between waitMin and waitMax, then finishes as told.
class WaitRandom : public engine::ActionTask {
public:
    engine::Param<float> waitMin{1.0F};
    engine::Param<float> waitMax{1.0F};
    engine::Param<FinishStatus> finishStatus{FinishStatus::Success};

    std::string Description() const override { return "Wait random sec."; }
    float waitSeconds() const { return waitTime; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float waitTime = 0.0F;
};
