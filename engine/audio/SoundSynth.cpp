#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace engine {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
// Modulations and filter coefficients change this often (in samples): often enough to sound smooth,
// rarely enough to keep exp2 out of the per-sample loop.
constexpr std::size_t kControlInterval = 16;
constexpr double kEndFadeSeconds = 0.002;
// The one-pole approximation holds well below the Nyquist frequency.
constexpr double kMaxCutoffShareOfRate = 0.45;

class SineTable {
public:
    static constexpr std::size_t kSize = 1024;

    SineTable() {
        for (std::size_t i = 0; i <= kSize; ++i) {
            values_[i] = static_cast<float>(std::sin(4.0 * kHalfPi * static_cast<double>(i) / kSize));
        }
    }

    // turns in [0, 1).
    float operator()(float turns) const {
        const float position = turns * static_cast<float>(kSize);
        // A signed conversion is one instruction; turns is never negative.
        const int index = std::min(static_cast<int>(position), static_cast<int>(kSize) - 1);
        const float fraction = position - static_cast<float>(index);
        const auto at = static_cast<std::size_t>(index);
        return values_[at] + (values_[at + 1] - values_[at]) * fraction;
    }

private:
    std::array<float, kSize + 1> values_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// sin(2 pi rate t) for modulators; rate and t are never negative.
float SineAt(double rate, double seconds) {
    const double turns = rate * seconds;
    return Sine()(static_cast<float>(turns - static_cast<double>(static_cast<std::int64_t>(turns))));
}

// Smooths the steps of square and saw waves, which would otherwise alias into a harsh buzz.
float PolyBlep(float phase, float increment) {
    if (increment <= 0.0F) {
        return 0.0F;
    }
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1.0F;
    }
    if (phase > 1.0F - increment) {
        const float t = (phase - 1.0F) / increment;
        return t * t + t + t + 1.0F;
    }
    return 0.0F;
}

// The waveform is a template argument so that the per-sample loop carries no switch.
class Oscillator {
public:
    Oscillator(float duty, std::uint32_t seed)
        : sine_(Sine()), duty_(duty), squareOffset_(2.0F * duty - 1.0F), noise_(seed | 1U) {}

    // increment: turns per sample, at most half a turn (validated pitches and sweeps stay below).
    template <Waveform W>
    float Next(float increment) {
        const float value = Value<W>(increment);
        phase_ += increment;
        if (phase_ >= 1.0F) {
            phase_ -= 1.0F;
        }
        return value;
    }

private:
    template <Waveform W>
    float Value(float increment) {
        if constexpr (W == Waveform::Sine) {
            return sine_(phase_);
        } else if constexpr (W == Waveform::Square) {
            // Less than half high leaves an offset, taken off so that the wave centres on zero.
            const float falling = phase_ + 1.0F - duty_;
            return (phase_ < duty_ ? 1.0F : -1.0F) + PolyBlep(phase_, increment) -
                   PolyBlep(falling >= 1.0F ? falling - 1.0F : falling, increment) - squareOffset_;
        } else if constexpr (W == Waveform::Triangle) {
            const float shifted = phase_ + 0.75F;
            return 1.0F - 4.0F * std::abs((shifted >= 1.0F ? shifted - 1.0F : shifted) - 0.5F);
        } else if constexpr (W == Waveform::Saw) {
            return 2.0F * phase_ - 1.0F - PolyBlep(phase_, increment);
        } else {
            (void)increment;
            return Noise();
        }
    }

    // xorshift32: the same seed gives the same noise on every machine.
    float Noise() {
        noise_ ^= noise_ << 13U;
        noise_ ^= noise_ >> 17U;
        noise_ ^= noise_ << 5U;
        return static_cast<float>(noise_) / 2147483648.0F - 1.0F;
    }

    const SineTable& sine_;
    float duty_;
    float squareOffset_;
    std::uint32_t noise_;
    float phase_ = 0.0F;
};

// Two one-pole stages: 12 dB per octave, cheap enough to retune while it runs. Each stage is
// y = y * keep + x * take, which keeps the chain from sample to sample one multiply-add long.
class LowPass {
public:
    void SetCutoff(double hz, int sampleRate) {
        const double w = 4.0 * kHalfPi * std::min(hz, kMaxCutoffShareOfRate * sampleRate) / sampleRate;
        take_ = static_cast<float>(w / (1.0 + w));
        keep_ = 1.0F - take_;
    }
    float Process(float input) {
        first_ = first_ * keep_ + input * take_;
        second_ = second_ * keep_ + first_ * take_;
        return second_;
    }

private:
    float take_ = 1.0F;
    float keep_ = 0.0F;
    float first_ = 0.0F;
    float second_ = 0.0F;
};

// Attack and decay while the note is held.
float HeldLevel(const Envelope& envelope, double seconds) {
    if (seconds < envelope.attack) {
        return static_cast<float>(seconds / envelope.attack);
    }
    seconds -= envelope.attack;
    if (seconds < envelope.decay) {
        const auto remaining = static_cast<float>(1.0 - seconds / envelope.decay);
        return envelope.sustain + (1.0F - envelope.sustain) * remaining * remaining;
    }
    return envelope.sustain;
}

// An envelope laid out in samples of one note, with reciprocals so that the per-sample work divides
// nothing. Decay and release fall along a square curve, which sounds more natural than a line.
class EnvelopeShape {
public:
    EnvelopeShape(const Envelope& envelope, double gateSeconds, double sampleRate)
        : attack_(static_cast<float>(envelope.attack * sampleRate)),
          decayEnd_(attack_ + static_cast<float>(envelope.decay * sampleRate)),
          gate_(static_cast<float>(gateSeconds * sampleRate)), sustain_(envelope.sustain),
          levelAtGate_(HeldLevel(envelope, gateSeconds)), invAttack_(Reciprocal(attack_)),
          invDecay_(Reciprocal(decayEnd_ - attack_)),
          invRelease_(Reciprocal(static_cast<float>(envelope.release * sampleRate))),
          releaseEnd_(gate_ + static_cast<float>(envelope.release * sampleRate)) {}

    float Level(float sample) const {
        if (sample < gate_) {
            if (sample < attack_) {
                return sample * invAttack_;
            }
            if (sample < decayEnd_) {
                const float remaining = 1.0F - (sample - attack_) * invDecay_;
                return sustain_ + (1.0F - sustain_) * remaining * remaining;
            }
            return sustain_;
        }
        const float remaining = 1.0F - (sample - gate_) * invRelease_;
        return remaining > 0.0F ? levelAtGate_ * remaining * remaining : 0.0F;
    }

    // Samples after which the note stays silent: a note without sustain is over once it has decayed.
    double audibleSamples() const {
        if (sustain_ == 0.0F && decayEnd_ <= gate_) {
            return decayEnd_;
        }
        return releaseEnd_;
    }

private:
    static float Reciprocal(float samples) { return samples > 0.0F ? 1.0F / samples : 0.0F; }

    float attack_;
    float decayEnd_;
    float gate_;
    float sustain_;
    float levelAtGate_;
    float invAttack_;
    float invDecay_;
    float invRelease_;
    float releaseEnd_;
};

// Where each note of a layer sounds, in samples of the render buffer.
struct NoteSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    double gateSamples = 0.0;
};

struct RenderFrame {
    int sampleRate = 0;
    std::size_t loopFrames = 0;
    std::size_t crossfadeFrames = 0;
    bool limitToLoop = false;
};

NoteSpan SpanOf(const SynthLayer& layer, const SynthNote& note, const RenderFrame& frame) {
    NoteSpan span;
    const double rate = frame.sampleRate;
    if (layer.continuous) {
        span.start = 0;
        span.end = frame.loopFrames + frame.crossfadeFrames;
        span.gateSamples = static_cast<double>(span.end);
        return span;
    }
    span.start = static_cast<std::size_t>(std::lround(note.start * rate));
    span.gateSamples = note.length * rate;
    const EnvelopeShape envelope(layer.envelope, note.length, rate);
    span.end = span.start + static_cast<std::size_t>(std::ceil(envelope.audibleSamples()));
    if (frame.limitToLoop) {
        span.end = std::min(span.end, frame.loopFrames);
    }
    return span;
}

// The crossfade a spanning layer gets across the loop's seam: it fades in over the loop's first
// frames while its continuation past the end, folded onto the same frames, fades out. Noise fades at
// equal power, tones (which correlate with themselves) at equal gain.
class SeamWindow {
public:
    SeamWindow(const RenderFrame& frame, bool equalPower)
        : sine_(Sine()), loopFrames_(frame.loopFrames), crossfadeFrames_(frame.crossfadeFrames),
          invCrossfade_(frame.crossfadeFrames > 0 ? 1.0F / static_cast<float>(frame.crossfadeFrames) : 0.0F),
          equalPower_(equalPower) {}

    float Level(std::size_t frame) const {
        float x = 1.0F;
        if (frame < crossfadeFrames_) {
            x = static_cast<float>(frame) * invCrossfade_;
        } else if (frame >= loopFrames_) {
            x = 1.0F - static_cast<float>(frame - loopFrames_) * invCrossfade_;
        } else {
            return 1.0F;
        }
        // sin(x * pi / 2) is a quarter turn of the table.
        return equalPower_ ? sine_(std::clamp(x, 0.0F, 1.0F) * 0.25F) : x;
    }

private:
    const SineTable& sine_;
    std::size_t loopFrames_;
    std::size_t crossfadeFrames_;
    float invCrossfade_;
    bool equalPower_;
};

// A factor of 2^(depth * scale * sine): octaves of a cutoff, semitones of a pitch.
float Modulate(const Lfo& lfo, double seconds, float scale) {
    if (lfo.depth <= 0.0F) {
        return 1.0F;
    }
    return std::exp2(lfo.depth * scale * SineAt(lfo.rate, seconds));
}

// A gain that dips by up to depth.
float Tremolo(const Lfo& lfo, double seconds) {
    if (lfo.depth <= 0.0F) {
        return 1.0F;
    }
    return 1.0F - lfo.depth * (0.5F + 0.5F * SineAt(lfo.rate, seconds));
}

double SweepRatio(double from, double to, double samples) {
    if (from <= 0.0 || to <= 0.0 || samples <= 0.0) {
        return 1.0;
    }
    return std::pow(to / from, 1.0 / samples);
}

// Oscillator, envelope and tremolo of one note, added into the layer's buffer. Envelope, tremolo
// and vibrato move at control rate; the envelope ramps linearly in between, so that the per-sample
// loop is an oscillator, a multiply and an add.
class NoteRenderer {
public:
    NoteRenderer(const SynthLayer& layer, const RenderFrame& frame)
        : layer_(layer), frame_(frame), seam_(frame, layer.wave == Waveform::Noise) {}

    void Render(const SynthNote& note, std::span<float> buffer) const {
        switch (layer_.wave) {
        case Waveform::Sine:
            return RenderWith<Waveform::Sine>(note, buffer);
        case Waveform::Square:
            return RenderWith<Waveform::Square>(note, buffer);
        case Waveform::Triangle:
            return RenderWith<Waveform::Triangle>(note, buffer);
        case Waveform::Saw:
            return RenderWith<Waveform::Saw>(note, buffer);
        case Waveform::Noise:
            return RenderWith<Waveform::Noise>(note, buffer);
        }
    }

private:
    template <Waveform W>
    void RenderWith(const SynthNote& note, std::span<float> buffer) const {
        const NoteSpan span = SpanOf(layer_, note, frame_);
        const std::size_t end = std::min(span.end, buffer.size());
        const double invRate = 1.0 / frame_.sampleRate;
        const EnvelopeShape envelope(layer_.envelope, note.length, frame_.sampleRate);
        const double sweepEnd = static_cast<double>(span.start) + span.gateSamples;
        const double frequencyRatio = SweepRatio(note.frequency, note.frequencyEnd, span.gateSamples);
        const bool sweeps = frequencyRatio != 1.0;
        Oscillator oscillator(layer_.duty, layer_.seed);
        double increment = note.frequency * invRate;
        float* out = buffer.data();
        float level = Level(envelope, span.start, span.start);
        for (std::size_t block = span.start; block < end; block += kControlInterval) {
            const std::size_t blockEnd = std::min(block + kControlInterval, end);
            const double seconds = static_cast<double>(block) * invRate;
            const float vibrato = Modulate(layer_.vibrato, seconds, 1.0F / 12.0F);
            const float tremolo = Tremolo(layer_.tremolo, seconds);
            const float gain = tremolo * note.velocity;
            const float nextLevel = Level(envelope, blockEnd, span.start);
            const float levelStep = (nextLevel - level) / static_cast<float>(blockEnd - block);
            const bool sweepsHere = sweeps && static_cast<double>(block) < sweepEnd;
            for (std::size_t i = block; i < blockEnd; ++i) {
                const auto turns = static_cast<float>(std::min(increment * vibrato, 0.5));
                out[i] += oscillator.template Next<W>(turns) * level * gain;
                level += levelStep;
                if (sweepsHere) {
                    increment *= frequencyRatio;
                }
            }
            level = nextLevel;
        }
    }

    float Level(const EnvelopeShape& envelope, std::size_t frame, std::size_t start) const {
        return layer_.continuous ? seam_.Level(frame) : envelope.Level(static_cast<float>(frame - start));
    }

    const SynthLayer& layer_;
    const RenderFrame& frame_;
    SeamWindow seam_;
};

// The frames a layer's notes cover.
struct LayerSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

LayerSpan SpanOf(const SynthLayer& layer, const RenderFrame& frame) {
    LayerSpan span{std::numeric_limits<std::size_t>::max(), 0};
    for (const SynthNote& note : layer.notes) {
        const NoteSpan noteSpan = SpanOf(layer, note, frame);
        span.start = std::min(span.start, noteSpan.start);
        span.end = std::max(span.end, noteSpan.end);
    }
    span.start = std::min(span.start, span.end);
    return span;
}

// The layer's low-pass runs once over the sum of its notes (it is linear, so this sounds the same as
// filtering each note, at a fraction of the cost). The cutoff glides from lowpass to lowpassEnd over
// the sound's length and sways with filterLfo.
void FilterInto(const SynthLayer& layer, const RenderFrame& frame, LayerSpan span,
                std::span<const float> notes, std::span<float> out) {
    const double invRate = 1.0 / frame.sampleRate;
    const double ratio =
        std::pow(SweepRatio(layer.lowpass, layer.lowpassEnd, static_cast<double>(frame.loopFrames)),
                 static_cast<double>(kControlInterval));
    double cutoff = layer.lowpass * std::pow(ratio, static_cast<double>(span.start) / kControlInterval);
    LowPass filter;
    for (std::size_t block = span.start; block < span.end; block += kControlInterval) {
        const std::size_t blockEnd = std::min(block + kControlInterval, span.end);
        const double seconds = static_cast<double>(block) * invRate;
        filter.SetCutoff(cutoff * Modulate(layer.filterLfo, seconds, 1.0F), frame.sampleRate);
        for (std::size_t i = block; i < blockEnd; ++i) {
            out[i] += filter.Process(notes[i]) * layer.gain;
        }
        if (block < frame.loopFrames) {
            cutoff *= ratio;
        }
    }
}

void RenderLayer(const SynthLayer& layer, const RenderFrame& frame, std::vector<float>& scratch,
                 std::vector<float>& out) {
    const LayerSpan span = SpanOf(layer, frame);
    std::fill(scratch.begin() + static_cast<std::ptrdiff_t>(span.start),
              scratch.begin() + static_cast<std::ptrdiff_t>(span.end), 0.0F);
    const NoteRenderer renderer(layer, frame);
    for (const SynthNote& note : layer.notes) {
        renderer.Render(note, scratch);
    }
    if (layer.lowpass > 0.0F) {
        FilterInto(layer, frame, span, scratch, out);
        return;
    }
    for (std::size_t i = span.start; i < span.end; ++i) {
        out[i] += scratch[i] * layer.gain;
    }
}

std::size_t RenderLength(const SoundRecipe& recipe, const RenderFrame& frame) {
    std::size_t length = frame.loopFrames;
    for (const SynthLayer& layer : recipe.layers) {
        for (const SynthNote& note : layer.notes) {
            length = std::max(length, SpanOf(layer, note, frame).end);
        }
    }
    return length;
}

void FoldOntoLoop(std::vector<float>& buffer, std::size_t loopFrames) {
    for (std::size_t i = loopFrames; i < buffer.size(); ++i) {
        buffer[i % loopFrames] += buffer[i];
    }
    buffer.resize(loopFrames);
}

void FadeOutEnd(std::vector<float>& buffer, int sampleRate) {
    const std::size_t fade = std::min(buffer.size(), static_cast<std::size_t>(kEndFadeSeconds * sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

void ApplyLevel(std::vector<float>& buffer, const SoundRecipe& recipe) {
    float scale = recipe.gain;
    if (recipe.peak) {
        float loudest = 0.0F;
        for (const float sample : buffer) {
            loudest = std::max(loudest, std::abs(sample));
        }
        scale = loudest > 0.0F ? *recipe.peak / loudest : 1.0F;
    }
    for (float& sample : buffer) {
        sample = std::clamp(sample * scale, -1.0F, 1.0F);
    }
}

} // namespace

std::unique_ptr<AudioClip> Synthesize(const SoundRecipe& recipe) {
    RenderFrame frame;
    frame.sampleRate = recipe.sampleRate;
    frame.loopFrames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(recipe.duration * recipe.sampleRate)));
    frame.crossfadeFrames =
        recipe.loop ? std::min(frame.loopFrames,
                               static_cast<std::size_t>(std::lround(recipe.crossfade * recipe.sampleRate)))
                    : 0;
    frame.limitToLoop = !recipe.loop;
    std::vector<float> buffer(RenderLength(recipe, frame), 0.0F);
    std::vector<float> scratch(buffer.size(), 0.0F);
    for (const SynthLayer& layer : recipe.layers) {
        RenderLayer(layer, frame, scratch, buffer);
    }
    if (recipe.loop) {
        FoldOntoLoop(buffer, frame.loopFrames);
    } else {
        FadeOutEnd(buffer, recipe.sampleRate);
    }
    ApplyLevel(buffer, recipe);
    return std::make_unique<AudioClip>(recipe.name, recipe.sampleRate, 1, std::move(buffer));
}

} // namespace engine
