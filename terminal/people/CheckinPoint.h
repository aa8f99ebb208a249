#pragma once

#include "engine/core/Component.h"

// A desk where a passenger checks in; it joins the airport's check-in area on its first frame.
class CheckinPoint : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;
};
