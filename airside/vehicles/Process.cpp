/*
 * Copies the authored step's values; both callbacks start without any listeners.
 */
#include "airside/vehicles/Process.h"

#include "airside/vehicles/ProcessSO.h"

Process::Process(const ProcessSO& source)
    : id(source.processId), duration(source.duration), icon(source.icon) {}
