/*
 * Keeps the list of registered check-in points: removal drops every entry equal to the given
 * point, and the random pick leaves the list unchanged.
 */
#include "terminal/people/CheckinArea.h"

#include "framework/util/ExtensionMethods.h"
#include "terminal/people/CheckinPoint.h"

void CheckinArea::AddCheckinPoint(CheckinPoint& point) {
    checkinPoints.emplace_back(point);
}

void CheckinArea::RemoveCheckinPoint(CheckinPoint& point) {
    std::erase(checkinPoints, engine::Ref<CheckinPoint>(point));
}

CheckinPoint* CheckinArea::GetRandom() const {
    return ExtensionMethods::Random(checkinPoints).Get();
}
