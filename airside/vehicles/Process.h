#pragma once

#include "engine/reflect/Callback.h"

#include <string>

class ProcessSO;

// A vehicle's own copy of one service step, with the notifications its listeners hang on.
class Process {
public:
    std::string id;
    float duration = 0.0F;
    std::string icon;
    engine::Callback<> OnStarted;
    engine::Callback<> OnFinished;

    explicit Process(const ProcessSO& source);
};
