/*
 * Holds the points passengers draw from; adding makes no duplicate check, so a point entered twice
 * is twice as likely, while one removal erases both entries.
 */
#include "terminal/people/SecurityArea.h"

#include "framework/util/ExtensionMethods.h"
#include "terminal/people/SecurityPoint.h"

void SecurityArea::AddSecurityPoint(SecurityPoint& point) {
    securityPoints.emplace_back(point);
}

void SecurityArea::RemoveSecurityPoint(SecurityPoint& point) {
    std::erase(securityPoints, engine::Ref<SecurityPoint>(point));
}

SecurityPoint* SecurityArea::GetRandom() const {
    return ExtensionMethods::Random(securityPoints).Get();
}
