#pragma once

#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace tweentest {

// Test worlds step 1/60 s per frame.
inline constexpr int kSecond = 60;

// A plain float animated through a getter and a setter.
struct Probe {
    float value = 0.0F;

    engine::TweenHandle To(float end, float duration, engine::Ease ease = engine::Ease::Linear) {
        return engine::Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(ease);
    }
};

// The callbacks of one tween, in the order they fired.
struct Journal {
    std::vector<std::string> lines;

    template <class Handle>
    Handle& Record(Handle& tween, const std::string& name) {
        return tween.OnStart([this, name] { lines.push_back(name + ".start"); })
            .OnUpdate([this, name] { lines.push_back(name + ".update"); })
            .OnStepComplete([this, name] { lines.push_back(name + ".step"); })
            .OnComplete([this, name] { lines.push_back(name + ".complete"); })
            .OnKill([this, name] { lines.push_back(name + ".kill"); });
    }
    int Count(const std::string& line) const {
        int count = 0;
        for (const std::string& entry : lines) {
            count += entry == line ? 1 : 0;
        }
        return count;
    }
};

} // namespace tweentest
