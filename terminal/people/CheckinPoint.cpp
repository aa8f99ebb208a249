#include "terminal/people/CheckinPoint.h"

#include "airside/aircraft/Airport.h"
#include "terminal/people/CheckinArea.h"

void CheckinPoint::Start() {
    if (CheckinArea* area = Airport::Instance()->checkinArea.Get()) {
        area->AddCheckinPoint(*this);
    }
}

// A removed desk is no longer handed out; the airport may already be gone when the scene closes.
void CheckinPoint::OnDestroy() {
    const Airport* airport = Airport::Existing();
    if (CheckinArea* area = airport ? airport->checkinArea.Get() : nullptr) {
        area->RemoveCheckinPoint(*this);
    }
}
