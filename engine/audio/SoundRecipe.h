#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound described as a few synthesizer layers (content/sounds/<name>.json), rendered at start-up.
//
//   { "duration": 0.2,            seconds, or beats when "tempo" (beats per minute) is given
//     "loop": false,              loops are folded so that the end runs on into the start
//     "crossfade": 0.5,           loops: seconds over which layers that span the loop overlap the seam
//     "sampleRate": 44100, "gain": 1, "peak": 0.8 (optional: normalise the loudest sample to this),
//     "layers": [ {
//       "wave": "sine" | "square" | "triangle" | "saw" | "noise",
//       "gain": 1, "duty": 0.5 (square),
//       "frequency": 440 or "A4",     a single tone from "start" for "length" (beats) ...
//       "frequencyEnd": 880,          ... optionally sweeping to this pitch over its length
//       "notes": [["C5", 1], ["E5+G5", 0.5, 0.8], ["-", 0.5]],   ... or a sequence: pitch (chords
//                                     joined by "+", "-" a rest, "x" an unpitched hit for noise),
//                                     length in beats, optional velocity
//       "repeat": 1, "gate": 1 (share of each note's length that sounds before the release),
//       "envelope": { "attack": 0.002, "decay": 0, "sustain": 1, "release": 0.02 }  (seconds),
//       "lowpass": 2000, "lowpassEnd": 500 (Hz; the cutoff glides over the whole sound), "seed": 1,
//       "vibrato": { "rate": 5, "depth": 0.1 } (semitones), "tremolo": {...} (share of the gain),
//       "filterLfo": {...} (octaves of the cutoff) } ] }
//
// A tone layer of a loop without "length" spans the whole loop and is crossfaded across the seam
// instead of being shaped by its envelope: that is how ambience loops without a seam.

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.002F;
    float decay = 0.0F;
    float sustain = 1.0F;
    float release = 0.02F;
};

// A slow sine modulation.
struct Lfo {
    float rate = 0.0F;
    float depth = 0.0F;
};

// One sounding pitch, in seconds: a layer's tone, or one pitch of a chord of a sequence.
struct SynthNote {
    double start = 0.0;
    double length = 0.0;
    float frequency = 0.0F;
    // Zero: no sweep.
    float frequencyEnd = 0.0F;
    float velocity = 1.0F;
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float gain = 1.0F;
    float duty = 0.5F;
    Envelope envelope;
    // Hz; zero leaves the layer unfiltered.
    float lowpass = 0.0F;
    float lowpassEnd = 0.0F;
    Lfo vibrato;
    Lfo tremolo;
    Lfo filterLfo;
    std::uint32_t seed = 1;
    // Spans the loop, crossfaded across the seam.
    bool continuous = false;
    std::vector<SynthNote> notes;
};

struct SoundRecipe {
    std::string name;
    int sampleRate = 44100;
    double duration = 0.0;
    bool loop = false;
    double crossfade = 0.5;
    float gain = 1.0F;
    std::optional<float> peak;
    std::vector<SynthLayer> layers;

    // Validates a recipe. Errors are logged as "<source>: field '<field>': <reason>" and give nothing.
    static std::optional<SoundRecipe> Parse(const nlohmann::json& document, std::string name,
                                            const std::string& source);
};

// Hz of a note name such as "A4", "C#5" or "Bb3"; nothing when it is not one.
std::optional<float> NoteFrequency(std::string_view note);

} // namespace engine
