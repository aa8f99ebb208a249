#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class BounceEffect;

// Bounces a group of objects together (for authored events).
class BounceManager : public engine::Component {
public:
    std::vector<engine::Ref<BounceEffect>> bounceEffects;

    void AddBounceObject(engine::Ref<BounceEffect> effect);
    void BounceAll();

protected:
    // Without an authored list it takes every bounce below it, hidden ones included.
    void Start() override;
};
