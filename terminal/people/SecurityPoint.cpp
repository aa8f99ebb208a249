#include "terminal/people/SecurityPoint.h"

#include "airside/aircraft/Airport.h"
#include "terminal/people/SecurityArea.h"

void SecurityPoint::Start() {
    if (SecurityArea* area = Airport::Instance()->securityArea.Get()) {
        area->AddSecurityPoint(*this);
    }
}

// A removed lane is no longer handed out; the airport may already be gone when the scene closes.
void SecurityPoint::OnDestroy() {
    const Airport* airport = Airport::Existing();
    if (SecurityArea* area = airport ? airport->securityArea.Get() : nullptr) {
        area->RemoveSecurityPoint(*this);
    }
}
