/*
 * Keeps the latest requests in a bounded queue, while a separate total goes on counting those
 * dropped or cleared.
 */
#include "engine/haptics/RecordingHapticBackend.h"

#include <algorithm>

namespace engine {

void RecordingHapticBackend::Play(HapticPreset preset, const HapticPattern& pattern, double gameTime) {
    (void)pattern;
    played_.push_back({preset, gameTime});
    // Checked after adding: the 1025th record pushes out the first and 1024 remain.
    if (played_.size() > kRecordLimit) {
        played_.pop_front();
    }
    ++totalPlays_;
}

std::size_t RecordingHapticBackend::Count(HapticPreset preset) const {
    return static_cast<std::size_t>(
        std::count_if(played_.begin(), played_.end(),
                      [preset](const PlayedHaptic& played) { return played.preset == preset; }));
}

} // namespace engine
