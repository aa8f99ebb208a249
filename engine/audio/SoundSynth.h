#pragma once

#include <memory>

namespace engine {

class AudioClip;
struct SoundRecipe;

// Renders a recipe into a mono clip. Loops come out seamless: whatever sounds past the loop's end
// (release tails, the far side of a crossfade) is folded back onto its start.
std::unique_ptr<AudioClip> Synthesize(const SoundRecipe& recipe);

} // namespace engine
