/*
 * Declares the row that claims through MiniTaskSystem and shows progress as current over target,
 * such as 2/5.
 */
#pragma once

#include "economy/tasks/MiniTaskRow.h"
#include "engine/tween/TweenHandle.h"

// A row of the single-list task system.
class MiniTaskUI : public MiniTaskRow {
public:
    static constexpr float kFocusSeconds = 2.0F;

    engine::TweenHandle autoClaimTween;

    void Claim() override;
    void Focus() override;

protected:
    std::string CountText(const MiniTaskSO& task) const override;
};
