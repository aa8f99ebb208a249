#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class CheckinPoint;

// The check-in desks of the terminal; the points register themselves and passengers pick one at random.
class CheckinArea : public engine::Component {
public:
    std::vector<engine::Ref<CheckinPoint>> checkinPoints;

    void AddCheckinPoint(CheckinPoint& point);
    void RemoveCheckinPoint(CheckinPoint& point);
    // A uniformly random point; none when the area has none.
    CheckinPoint* GetRandom() const;
};
