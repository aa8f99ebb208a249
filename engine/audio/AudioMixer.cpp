/*
 * Mixes a fixed pool of voices into interleaved float output. Start fills a voice, Apply later
 * changes its settings, and Mix or Skip moves it through its clip until WrapOrEnd loops or ends
 * it. An idle voice stays in the pool with playing false, and its other fields then mean nothing.
 * Between calls a playing voice's position lies below its clip's frame count, which the sample
 * reads depend on.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int sampleRate, int channels, std::size_t voiceCount) : voices_(voiceCount) {
    SetFormat(sampleRate, channels);
}

void AudioMixer::SetFormat(int sampleRate, int channels) {
    // Both are kept at 1 or more because they serve as divisors, the rate in the steps and the
    // channel count in Mix.
    sampleRate_ = std::max(sampleRate, 1);
    channels_ = std::max(channels, 1);
    // Gain change per output frame: at 48000 Hz the glide spans 240 frames, so a move from 0 to 1
    // goes in steps of 1/240.
    gainStep_ = static_cast<float>(1.0 / (kGainGlideSeconds * sampleRate_));
}

bool AudioMixer::Start(const AudioClip& clip, ObjectId owner, VoiceKind kind, float volumeScale,
                       const VoiceSettings& settings) {
    Voice* voice = FreeVoice();
    // An empty clip is refused, since MixVoice would have no frame to read and WrapOrEnd would
    // take a remainder by zero. The test precedes the overwrite, so a refused start cuts nothing
    // off.
    if (!voice || clip.frames() == 0) {
        return false;
    }
    *voice = Voice{};
    voice->clip = &clip;
    voice->owner = owner;
    voice->kind = kind;
    voice->volumeScale = volumeScale;
    voice->settings = settings;
    voice->settings.loop = kind == VoiceKind::Main && settings.loop;
    voice->currentGain = TargetGain(*voice);
    voice->startOrder = nextStartOrder_++;
    voice->playing = true;
    return true;
}

// Takes the first idle voice, else the one-shot with the lowest startOrder. Main voices are never
// taken, so a pool full of them gives null.
AudioMixer::Voice* AudioMixer::FreeVoice() {
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : voices_) {
        if (!voice.playing) {
            return &voice;
        }
        if (voice.kind == VoiceKind::OneShot &&
            (!oldestOneShot || voice.startOrder < oldestOneShot->startOrder)) {
            oldestOneShot = &voice;
        }
    }
    return oldestOneShot;
}

void AudioMixer::Stop(ObjectId owner) {
    for (Voice& voice : voices_) {
        if (voice.owner == owner) {
            voice.playing = false;
        }
    }
}

void AudioMixer::Stop(ObjectId owner, VoiceKind kind) {
    for (Voice& voice : voices_) {
        if (voice.owner == owner && voice.kind == kind) {
            voice.playing = false;
        }
    }
}

void AudioMixer::Apply(ObjectId owner, const VoiceSettings& settings) {
    for (Voice& voice : voices_) {
        if (!voice.playing || voice.owner != owner) {
            continue;
        }
        // Only the target moves here; MixVoice glides currentGain towards it. volumeScale stays as
        // given to Start.
        voice.settings.gain = settings.gain;
        voice.settings.pitch = settings.pitch;
        voice.settings.muted = settings.muted;
        voice.settings.loop = voice.kind == VoiceKind::Main && settings.loop;
    }
}

bool AudioMixer::IsPlaying(ObjectId owner) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [owner](const Voice& voice) { return voice.playing && voice.owner == owner; });
}

std::optional<double> AudioMixer::MainVoiceTime(ObjectId owner) const {
    for (const Voice& voice : voices_) {
        if (voice.playing && voice.owner == owner && voice.kind == VoiceKind::Main) {
            // Position counts clip frames, so the clip's own rate applies: frame 22050 at 44100 Hz
            // is 0.5 s.
            return voice.position / voice.clip->sampleRate();
        }
    }
    return std::nullopt;
}

std::size_t AudioMixer::playingVoiceCount() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.playing; }));
}

float AudioMixer::TargetGain(const Voice& voice) const {
    return voice.settings.muted ? 0.0F : voice.settings.gain * voice.volumeScale;
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0F);
    const std::size_t frameCount = out.size() / static_cast<std::size_t>(channels_);
    for (Voice& voice : voices_) {
        if (!voice.playing) {
            continue;
        }
        // Both gains must be 0: a voice just muted still has to glide down, and one just unmuted
        // has to rise.
        if (voice.currentGain == 0.0F && TargetGain(voice) == 0.0F) {
            SkipVoice(voice, frameCount);
        } else {
            MixVoice(voice, out, frameCount);
        }
    }
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0F, 1.0F);
    }
}

void AudioMixer::Skip(std::size_t frameCount) {
    for (Voice& voice : voices_) {
        if (voice.playing) {
            // A gain glide lasts a few milliseconds, far less than a frame.
            voice.currentGain = TargetGain(voice);
            SkipVoice(voice, frameCount);
        }
    }
}

void AudioMixer::MixVoice(Voice& voice, std::span<float> out, std::size_t frameCount) {
    const AudioClip& clip = *voice.clip;
    const std::size_t clipFrames = clip.frames();
    const int lastClipChannel = clip.channels() - 1;
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 steps by 0.5 into 48000 Hz output.
    // A negative pitch counts as 0 and holds the voice in place.
    const double step = std::max(0.0F, voice.settings.pitch) * clip.sampleRate() / sampleRate_;
    const float target = TargetGain(voice);
    float* frame = out.data();
    for (std::size_t f = 0; f < frameCount; ++f, frame += channels_) {
        const auto first = static_cast<std::size_t>(voice.position);
        std::size_t second = first + 1;
        // The last frame blends into frame 0 when looping and into itself otherwise, so no read
        // passes the end.
        if (second >= clipFrames) {
            second = voice.settings.loop ? 0 : first;
        }
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(first));
        if (voice.currentGain < target) {
            voice.currentGain = std::min(voice.currentGain + gainStep_, target);
        } else if (voice.currentGain > target) {
            voice.currentGain = std::max(voice.currentGain - gainStep_, target);
        }
        if (lastClipChannel == 0) {
            // Mono, the common case: one interpolation feeds every output channel.
            const float a = clip.Sample(first, 0);
            const float value = (a + (clip.Sample(second, 0) - a) * fraction) * voice.currentGain;
            for (int c = 0; c < channels_; ++c) {
                frame[c] += value;
            }
        } else {
            for (int c = 0; c < channels_; ++c) {
                // Output channels beyond the clip's repeat its last one.
                const int clipChannel = std::min(c, lastClipChannel);
                const float a = clip.Sample(first, clipChannel);
                frame[c] += (a + (clip.Sample(second, clipChannel) - a) * fraction) * voice.currentGain;
            }
        }
        voice.position += step;
        if (!WrapOrEnd(voice)) {
            return;
        }
    }
}

void AudioMixer::SkipVoice(Voice& voice, std::size_t frameCount) {
    const double step = std::max(0.0F, voice.settings.pitch) * voice.clip->sampleRate() / sampleRate_;
    voice.position += step * static_cast<double>(frameCount);
    WrapOrEnd(voice);
}

bool AudioMixer::WrapOrEnd(Voice& voice) const {
    const auto clipFrames = static_cast<double>(voice.clip->frames());
    if (voice.position < clipFrames) {
        return true;
    }
    if (voice.settings.loop) {
        // A remainder rather than one subtraction, since a long skip can pass the end several
        // times: 250 in a 100-frame clip becomes 50.
        voice.position = std::fmod(voice.position, clipFrames);
        return true;
    }
    voice.playing = false;
    return false;
}

} // namespace engine
