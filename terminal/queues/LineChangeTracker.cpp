/*
 * Subscribes at start to the watched line and passes on each update as whether anyone is queued.
 */
#include "terminal/queues/LineChangeTracker.h"

void LineChangeTracker::Start() {
    if (Line* watched = line.Get()) {
        watched->OnLineUpdated.Add<&LineChangeTracker::OnLineUpdated>(*this);
    }
}

void LineChangeTracker::OnLineUpdated() {
    if (const Line* watched = line.Get()) {
        OnLineChanged.Invoke(watched->Count() > 0);
    }
}
