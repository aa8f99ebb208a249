#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class SecurityPoint;

// The security lanes of the terminal; the points register themselves and passengers pick one at random.
class SecurityArea : public engine::Component {
public:
    std::vector<engine::Ref<SecurityPoint>> securityPoints;

    void AddSecurityPoint(SecurityPoint& point);
    void RemoveSecurityPoint(SecurityPoint& point);
    // A uniformly random point; none when the area has none.
    SecurityPoint* GetRandom() const;
};
