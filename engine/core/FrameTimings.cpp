/*
 * Gives each frame phase a constant text key for use in reports.
 */
#include "engine/core/FrameTimings.h"

namespace engine {

const char* FrameTimings::Name(FramePhase phase) {
    switch (phase) {
    case FramePhase::Fixed:
        return "fixed";
    case FramePhase::Start:
        return "start";
    case FramePhase::Update:
        return "update";
    case FramePhase::Routines:
        return "routines";
    case FramePhase::Animate:
        return "animate";
    case FramePhase::LateUpdate:
        return "lateUpdate";
    case FramePhase::Render:
        return "render";
    case FramePhase::EndOfFrame:
        return "endOfFrame";
    // Count is the array size, not a phase, so it shares the "unknown" result with values outside
    // the enumeration.
    case FramePhase::Count:
        break;
    }
    return "unknown";
}

} // namespace engine
