/*
 * Drives the audio mixer by hand, without a sound device. Clips are built in memory, started as
 * voices under made-up owners and mixed for a chosen number of frames, after which the samples,
 * positions or playing state are checked. Voices move on only through Mix or Skip, so the frame
 * counts decide exactly where a clip ends or loops.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::ObjectId;
using engine::VoiceKind;
using engine::VoiceSettings;

constexpr int kRate = 48000;

// A steady level makes the output independent of playback position and of interpolation between
// samples, so a test can predict it by arithmetic.
AudioClip Constant(float value, std::size_t frames, int rate = kRate) {
    return AudioClip("constant", rate, 1, std::vector<float>(frames, value));
}

ObjectId Owner(std::uint32_t serial) {
    return ObjectId{serial, serial};
}

// The buffer holds interleaved samples: 256 frames on two channels make 512. Mixing also moves the
// playing voices on by that many frames, which is why some tests discard the result.
std::vector<float> MixFrames(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * static_cast<std::size_t>(mixer.channels()));
    mixer.Mix(out);
    return out;
}

TEST(AudioMixer, SumsVoicesAndClampsTheSum) {
    struct Case {
        float first;
        float second;
        float expected;
    };
    // The second case sums to 1.6 and is held at 1.0; the last, 0.9 - 0.4 = 0.5, stays within
    // range and passes unchanged.
    const Case cases[] = {
        {0.25F, 0.25F, 0.5F}, {0.8F, 0.8F, 1.0F}, {-0.8F, -0.8F, -1.0F}, {0.9F, -0.4F, 0.5F}};
    for (const Case& c : cases) {
        AudioMixer mixer(kRate, 2);
        const AudioClip a = Constant(c.first, 1000);
        const AudioClip b = Constant(c.second, 1000);
        ASSERT_TRUE(mixer.Start(a, Owner(1), VoiceKind::Main, 1.0F, {}));
        ASSERT_TRUE(mixer.Start(b, Owner(2), VoiceKind::Main, 1.0F, {}));
        for (const float sample : MixFrames(mixer, 256)) {
            ASSERT_FLOAT_EQ(sample, c.expected) << c.first << " + " << c.second;
        }
    }
}

TEST(AudioMixer, ScalesByGainAndOneShotVolume) {
    AudioMixer mixer(kRate, 2);
    const AudioClip clip = Constant(0.5F, 1000);
    VoiceSettings settings;
    settings.gain = 0.5F;
    mixer.Start(clip, Owner(1), VoiceKind::OneShot, 0.5F, settings);
    const std::vector<float> out = MixFrames(mixer, 16);
    // Clip level, gain and one-shot volume multiply: 0.5 * 0.5 * 0.5 = 0.125. The first sample
    // already has this level, so a new voice starts at its gain without a glide.
    EXPECT_FLOAT_EQ(out.front(), 0.125F);
    EXPECT_FLOAT_EQ(out.back(), 0.125F);
}

TEST(AudioMixer, ConvertsSampleRateAndPitchIntoPlaybackSpeed) {
    struct Case {
        int clipRate;
        float pitch;
        double expectedSeconds;
    };
    // Half a second of output; the clip is two seconds long at its own rate.
    const Case cases[] = {{kRate, 1.0F, 0.5}, {24000, 1.0F, 0.5},  {44100, 1.0F, 0.5},
                          {kRate, 2.0F, 1.0}, {24000, 0.5F, 0.25}, {kRate, 0.0F, 0.0}};
    for (const Case& c : cases) {
        AudioMixer mixer(kRate, 2);
        const AudioClip clip = Constant(0.1F, static_cast<std::size_t>(2 * c.clipRate), c.clipRate);
        VoiceSettings settings;
        settings.pitch = c.pitch;
        mixer.Start(clip, Owner(1), VoiceKind::Main, 1.0F, settings);
        MixFrames(mixer, kRate / 2);
        // Position counts seconds of the clip, so the sample rates cancel out and pitch decides:
        // in half a second, pitch 2 covers 1.0 s, pitch 0.5 covers 0.25 s and pitch 0 stays at the
        // start. None reaches the clip's end, so the voice still has a time to report.
        ASSERT_TRUE(mixer.MainVoiceTime(Owner(1)).has_value());
        EXPECT_NEAR(*mixer.MainVoiceTime(Owner(1)), c.expectedSeconds, 1e-6)
            << "clip rate " << c.clipRate << ", pitch " << c.pitch;
    }
}

TEST(AudioMixer, LoopSeamInterpolatesIntoTheStartWithoutAJump) {
    // Ten whole periods of a 100 Hz cosine at 44.1 kHz, played at 48 kHz: the seam falls between
    // samples, so the mixer interpolates from the last sample into the first.
    constexpr int kClipRate = 44100;
    // 4410 frames at 44.1 kHz last 0.1 s, so the wave would continue after the last sample with
    // the value of the first, and the clip brings no jump of its own. The 0.3 s mixed below cross
    // the seam at least twice.
    constexpr std::size_t kFrames = 4410;
    std::vector<float> samples(kFrames);
    for (std::size_t i = 0; i < kFrames; ++i) {
        samples[i] =
            static_cast<float>(std::cos(2.0 * std::numbers::pi * 100.0 * static_cast<double>(i) / kClipRate));
    }
    const AudioClip clip("cosine", kClipRate, 1, samples);
    AudioMixer mixer(kRate, 1);
    VoiceSettings settings;
    settings.loop = true;
    mixer.Start(clip, Owner(1), VoiceKind::Main, 1.0F, settings);
    const std::vector<float> out = MixFrames(mixer, 3 * kRate / 10);
    // A 100 Hz full-scale wave never moves further than this between two output samples.
    const double largestStep = 2.0 * std::numbers::pi * 100.0 / kRate;
    for (std::size_t i = 1; i < out.size(); ++i) {
        ASSERT_LE(std::abs(out[i] - out[i - 1]), largestStep * 1.01) << "at output frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(Owner(1)));
}

TEST(AudioMixer, MutedVoiceAdvancesSilentlyAndEnds) {
    AudioMixer mixer(kRate, 2);
    const AudioClip clip = Constant(0.5F, 1000);
    VoiceSettings muted;
    muted.muted = true;
    mixer.Start(clip, Owner(1), VoiceKind::Main, 1.0F, muted);
    for (const float sample : MixFrames(mixer, 600)) {
        ASSERT_EQ(sample, 0.0F);
    }
    EXPECT_NEAR(*mixer.MainVoiceTime(Owner(1)), 600.0 / kRate, 1e-9);
    // The first 600 frames leave 400 of the clip's 1000, so this call runs past the end and
    // finishes a voice that was never heard.
    MixFrames(mixer, 600);
    EXPECT_FALSE(mixer.IsPlaying(Owner(1)));
}

TEST(AudioMixer, GainChangesGlideInsteadOfClicking) {
    AudioMixer mixer(kRate, 1);
    const AudioClip clip = Constant(1.0F, 10000);
    mixer.Start(clip, Owner(1), VoiceKind::Main, 1.0F, {});
    VoiceSettings muted;
    muted.muted = true;
    // Muting a voice that has already started gives it a new gain to glide to, whereas one started
    // muted is silent from its first sample. The clip's level is 1.0, so the output is the gain
    // itself: near 1 at first, about 0.5 half-way and exactly 0 after the glide.
    mixer.Apply(Owner(1), muted);
    const std::vector<float> out = MixFrames(mixer, 1000);
    const auto glideFrames = static_cast<std::size_t>(AudioMixer::kGainGlideSeconds * kRate);
    EXPECT_GT(out[0], 0.99F);
    EXPECT_NEAR(out[glideFrames / 2], 0.5F, 0.01F);
    EXPECT_EQ(out[glideFrames + 1], 0.0F);
    for (std::size_t i = 1; i < out.size(); ++i) {
        ASSERT_LE(out[i - 1] - out[i], 1.0F / static_cast<float>(glideFrames) + 1e-4F);
    }
}

TEST(AudioMixer, FullPoolGivesWayWithItsOldestOneShotButNeverAMainVoice) {
    // The pool has three places. The fourth start needs one of them, and although owner 1 is the
    // oldest, it plays a Main voice, so owner 2's one-shot goes.
    AudioMixer mixer(kRate, 2, 3);
    const AudioClip clip = Constant(0.1F, 10000);
    ASSERT_TRUE(mixer.Start(clip, Owner(1), VoiceKind::Main, 1.0F, {}));
    ASSERT_TRUE(mixer.Start(clip, Owner(2), VoiceKind::OneShot, 1.0F, {}));
    ASSERT_TRUE(mixer.Start(clip, Owner(3), VoiceKind::OneShot, 1.0F, {}));
    ASSERT_TRUE(mixer.Start(clip, Owner(4), VoiceKind::OneShot, 1.0F, {}));
    EXPECT_TRUE(mixer.IsPlaying(Owner(1)));
    EXPECT_FALSE(mixer.IsPlaying(Owner(2)));
    EXPECT_TRUE(mixer.IsPlaying(Owner(3)));
    EXPECT_TRUE(mixer.IsPlaying(Owner(4)));

    AudioMixer mains(kRate, 2, 1);
    ASSERT_TRUE(mains.Start(clip, Owner(1), VoiceKind::Main, 1.0F, {}));
    // The single place is held by a Main voice, so nothing can give way and Start refuses the
    // newcomer by returning false.
    EXPECT_FALSE(mains.Start(clip, Owner(2), VoiceKind::OneShot, 1.0F, {}));
    EXPECT_TRUE(mains.IsPlaying(Owner(1)));
}

TEST(AudioMixer, StereoClipKeepsItsSidesAndMonoFeedsBoth) {
    AudioMixer mixer(kRate, 2);
    const AudioClip stereo("stereo", kRate, 2, {0.2F, -0.3F, 0.2F, -0.3F, 0.2F, -0.3F, 0.2F, -0.3F});
    const AudioClip mono = Constant(0.1F, 4);
    mixer.Start(stereo, Owner(1), VoiceKind::Main, 1.0F, {});
    mixer.Start(mono, Owner(2), VoiceKind::Main, 1.0F, {});
    const std::vector<float> out = MixFrames(mixer, 2);
    // The mono clip adds its full 0.1 to both channels: 0.2 + 0.1 = 0.3 and -0.3 + 0.1 = -0.2.
    EXPECT_FLOAT_EQ(out[0], 0.3F);
    EXPECT_FLOAT_EQ(out[1], -0.2F);
}

// Skipping (output no one hears) ends and loops voices where mixing the same frames would.
TEST(AudioMixer, SkippedFramesEndAndLoopVoicesAsMixedOnesDo) {
    const AudioClip clip = Constant(0.5F, 1000);
    AudioMixer mixed(kRate, 2);
    AudioMixer skipped(kRate, 2);
    for (AudioMixer* mixer : {&mixed, &skipped}) {
        ASSERT_TRUE(mixer->Start(clip, Owner(1), VoiceKind::Main, 1.0F, VoiceSettings{}));
        ASSERT_TRUE(mixer->Start(clip, Owner(2), VoiceKind::Main, 1.0F, VoiceSettings{1.0F, 1.0F, true}));
    }
    // The running totals are 600, 999, 1000 and 1500 frames: one frame short of the clip's end,
    // exactly on it, and well into the second loop, where a difference of one frame between Skip
    // and Mix would show.
    for (const std::size_t frames : {600U, 399U, 1U, 500U}) {
        MixFrames(mixed, frames);
        skipped.Skip(frames);
        EXPECT_EQ(skipped.IsPlaying(Owner(1)), mixed.IsPlaying(Owner(1))) << frames;
        EXPECT_EQ(skipped.IsPlaying(Owner(2)), mixed.IsPlaying(Owner(2))) << frames;
        EXPECT_NEAR(*skipped.MainVoiceTime(Owner(2)), *mixed.MainVoiceTime(Owner(2)), 1e-6);
    }
    EXPECT_FALSE(skipped.IsPlaying(Owner(1)));
    EXPECT_TRUE(skipped.IsPlaying(Owner(2)));
}

} // namespace
