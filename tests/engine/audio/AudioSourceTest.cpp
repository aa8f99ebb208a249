/*
 * Exercises audio sources inside a test world, from component settings through the audio system to
 * the samples that the silent backend mixes. A test sets up a source, plays it and steps the
 * world; each step is expected to mix one 1/60 s block. Results are read from the last block, from
 * the backend's list of played sounds and from the source's own state. Expected values follow from
 * counting frames, so the number of steps before a check matters.
 */
#include "engine/audio/AudioSource.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioRolloffMode;
using engine::AudioSource;
using engine::SilentAudioBackend;
using testsupport::TestWorld;

constexpr int kRate = SilentAudioBackend::kSampleRate;
// One 1/60 s frame of output at the silent backend's rate.
constexpr int kFrameSamples = kRate / 60;

// The world's asset database takes ownership, so the returned reference is good only while that
// world lives. The cast is valid because the object added is an AudioClip.
AudioClip& AddClip(engine::World& world, const std::string& name, std::vector<float> samples) {
    auto& asset = world.assets().Add(std::make_unique<AudioClip>(name, kRate, 1, std::move(samples)), name);
    return static_cast<AudioClip&>(asset);
}

AudioClip& Constant(engine::World& world, float value, double seconds) {
    return AddClip(world, "constant", std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

// Each sample holds its own position in the clip, so the output shows where playback is.
AudioClip& Ramp(engine::World& world, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<float>(i) / static_cast<float>(frames);
    }
    return AddClip(world, "ramp", std::move(samples));
}

// Dereferences the result without a check, so it needs a world whose audio system runs on the
// silent backend.
SilentAudioBackend& Output(TestWorld& tw) {
    return *tw->GetSystem<engine::AudioSystem>()->backendAs<SilentAudioBackend>();
}

// The left sample of the last frame mixed.
float LastSample(TestWorld& tw) {
    const auto block = Output(tw).lastBlock();
    // Samples are interleaved as left and right, so the last frame begins two from the end.
    return block[block.size() - 2];
}

AudioSource& MakeSource(TestWorld& tw, const std::string& name = "Speaker") {
    auto* source = tw->CreateObject(name).AddComponent<AudioSource>();
    // Turned off so that a source is heard only after the test itself asks it to play.
    source->playOnAwake = false;
    return *source;
}

TEST(AudioSource, OneShotsOverlapWhilePlayRestarts) {
    TestWorld tw;
    const AudioClip& beep = Constant(tw.world(), 0.25F, 0.1); // six frames long
    AudioSource& sfx = MakeSource(tw);
    sfx.PlayOneShot(&beep);
    tw.Step(3);
    sfx.PlayOneShot(&beep);
    tw.Step();
    // In the fourth frame the first beep is in its fourth frame and the second in its first, so
    // both add up: 0.25 + 0.25.
    EXPECT_FLOAT_EQ(LastSample(tw), 0.5F);
    tw.Step(3);
    EXPECT_FLOAT_EQ(LastSample(tw), 0.25F) << "the first one-shot has ended, the second plays on";
    // The second beep started after three frames and lasts six, so it ends with frame nine; this
    // step finishes frame ten, which is silent.
    tw.Step(3);
    EXPECT_EQ(Output(tw).LastBlockPeak(), 0.0F);
    EXPECT_FALSE(sfx.isPlaying());

    ASSERT_EQ(Output(tw).played().size(), 2U);
    EXPECT_TRUE(Output(tw).played()[1].oneShot);
    // The second play is stamped with the output time at which it began, three frames in, or 0.05
    // s.
    EXPECT_DOUBLE_EQ(Output(tw).played()[1].streamTime, 3.0 * kFrameSamples / kRate);

    sfx.clip = &Constant(tw.world(), 0.25F, 1.0);
    sfx.Play();
    tw.Step();
    sfx.Play();
    tw.Step();
    EXPECT_FLOAT_EQ(LastSample(tw), 0.25F) << "Play restarts the clip instead of layering it";
    // One frame and not two, because the second Play moved the position back to the start.
    EXPECT_NEAR(sfx.time(), static_cast<double>(kFrameSamples) / kRate, 1e-6);
}

TEST(AudioSource, LoopedSourceWrapsAndUnloopedOneEnds) {
    TestWorld tw;
    AudioSource& looped = MakeSource(tw, "Looped");
    looped.clip = &Ramp(tw.world(), 0.25);
    looped.loop = true;
    AudioSource& once = MakeSource(tw, "Once");
    once.clip = looped.clip;
    looped.Play();
    once.Play();
    tw.Step(40); // 32000 samples: two whole passes and 8000 samples into the third
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 8000.0 / kRate, 1e-6);
    EXPECT_FALSE(once.isPlaying());
    // A source that has ended reports time 0, not the length of its clip.
    EXPECT_EQ(once.time(), 0.0F);

    // Changing loop during a pass affects the voice already playing: it finishes this pass and
    // does not wrap again.
    looped.loop = false;
    tw.Step(5); // 4000 more: the last pass ends exactly at its end
    EXPECT_FALSE(looped.isPlaying());
}

TEST(AudioSource, MutedSourceKeepsPlayingAndUnmuteResumesInPlace) {
    TestWorld tw;
    AudioSource& music = MakeSource(tw);
    music.clip = &Ramp(tw.world(), 2.0);
    music.Play();
    tw.Step(30);
    // After 30 frames of 800 samples the last one mixed has index 23999, and the ramp holds 23999
    // / 96000 there, about 0.25.
    EXPECT_NEAR(LastSample(tw), (30.0 * kFrameSamples - 1) / (2.0 * kRate), 1e-5);

    music.mute = true;
    tw.Step();
    // Only the last sample is checked in this block, as the gain may still be gliding down at its
    // beginning. The peak of a whole block is checked once the glide is past.
    EXPECT_EQ(LastSample(tw), 0.0F);
    tw.Step(29);
    EXPECT_EQ(Output(tw).LastBlockPeak(), 0.0F);
    EXPECT_TRUE(music.isPlaying());
    // 30 audible and 30 muted frames make one second, so muted time counts in full.
    EXPECT_NEAR(music.time(), 1.0, 1e-6);

    music.mute = false;
    tw.Step();
    EXPECT_NEAR(LastSample(tw), (61.0 * kFrameSamples - 1) / (2.0 * kRate), 1e-5)
        << "playback resumes where it had got to, not where it was muted";
}

TEST(AudioSource, MutedSourceStillRecordsItsPlaysAsMuted) {
    TestWorld tw;
    AudioSource& sfx = MakeSource(tw);
    sfx.mute = true;
    sfx.volume = 0.5F;
    // Source volume 0.5 times one-shot volume 0.5 is recorded as 0.25. Muting is recorded as a
    // separate flag and does not turn the recorded volume into 0.
    sfx.PlayOneShot(&Constant(tw.world(), 0.5F, 0.5), 0.5F);
    tw.Step();
    EXPECT_EQ(Output(tw).LastBlockPeak(), 0.0F);
    ASSERT_EQ(Output(tw).played().size(), 1U);
    const engine::PlayedSound& played = Output(tw).played().front();
    EXPECT_EQ(played.clip, "constant");
    EXPECT_TRUE(played.muted);
    EXPECT_FLOAT_EQ(played.volume, 0.25F);
    EXPECT_TRUE(sfx.isPlaying());
}

TEST(AudioSource, StopEndsTheClipAndEveryOneShot) {
    TestWorld tw;
    AudioSource& source = MakeSource(tw);
    source.clip = &Constant(tw.world(), 0.2F, 1.0);
    source.loop = true;
    source.Play();
    source.PlayOneShot(source.clip);
    tw.Step();
    // The looping clip and the one-shot of the same clip play together: 0.2 + 0.2.
    EXPECT_FLOAT_EQ(LastSample(tw), 0.4F);
    source.Stop();
    // Checked before the next step, since Stop has to change the state at once and not when the
    // next block is mixed.
    EXPECT_FALSE(source.isPlaying());
    tw.Step();
    EXPECT_EQ(Output(tw).LastBlockPeak(), 0.0F);
}

TEST(AudioSource, DisablingOrDestroyingTheSourceStopsItsSound) {
    TestWorld tw;
    AudioClip& clip = Constant(tw.world(), 0.2F, 5.0);
    AudioSource& disabled = MakeSource(tw, "Disabled");
    disabled.clip = &clip;
    disabled.Play();
    AudioSource& destroyed = MakeSource(tw, "Destroyed");
    destroyed.PlayOneShot(&clip);
    tw.Step();
    EXPECT_FLOAT_EQ(LastSample(tw), 0.4F);

    // Covers two ways to lose a source: its object is deactivated while playing a main clip, and
    // its object is destroyed while a one-shot is running.
    disabled.sceneObject().SetActive(false);
    tw->Destroy(destroyed.sceneObject());
    tw.Step(2);
    EXPECT_EQ(Output(tw).LastBlockPeak(), 0.0F);
    EXPECT_FALSE(disabled.isPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsOnEnableButNotWhenAddedInCode) {
    TestWorld tw;
    AudioClip& clip = Constant(tw.world(), 0.2F, 5.0);
    engine::SceneObject& object = tw->CreateObject("Jingle");
    // Deactivated before the component is added, so the clip can be assigned before the source is
    // first enabled. Activation then starts it, as playOnAwake is left at its default here.
    object.SetActive(false);
    auto* source = object.AddComponent<AudioSource>();
    source->clip = &clip;
    EXPECT_FALSE(source->isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    engine::LogCapture log;
    object.SetActive(false);
    // Play on an inactive object starts nothing and logs a message; the request is not kept for
    // later.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("cannot play while it is disabled"));
}

// Creates the parent folders first, because an ofstream does not create them and the write would
// fail silently.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(AudioSource, SceneLoadPlaysSourcesMarkedPlayOnAwakeWithTheirClips) {
    testsupport::TempDir content;
    WriteFile(content.path() / "build.json", R"({ "scenes": ["scenes/Jukebox.json"] })");
    WriteFile(content.path() / "sounds" / "beep.json",
              R"({ "duration": 0.5, "layers": [ { "wave": "sine", "frequency": 440 } ] })");
    // Of the three sources only Music should sound on load: Effects opts out of playOnAwake and
    // Asleep belongs to an inactive object. Music leaves playOnAwake out and so relies on its
    // default.
    WriteFile(content.path() / "scenes" / "Jukebox.json", R"({
      "objects": [
        { "name": "Music", "components": [
          { "type": "AudioSource", "clip": "@beep", "loop": true, "volume": 0.6 } ] },
        { "name": "Effects", "components": [
          { "type": "AudioSource", "clip": "@beep", "playOnAwake": false } ] },
        { "name": "Asleep", "active": false, "components": [
          { "type": "AudioSource", "clip": "@beep" } ] }
      ] })");
    // Capturing begins before the world is built, so errors from loading the content are counted
    // along with those from the scene.
    engine::LogCapture log;
    testsupport::TestWorldOptions options;
    options.contentDir = content.path();
    TestWorld tw(options);
    ASSERT_TRUE(tw.LoadScene("Jukebox"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);

    // Looks objects up by path and dereferences the result, so the path must name an object in the
    // active scene.
    const auto source = [&](const char* path) {
        return tw->scenes().activeScene().FindByPath(path)->GetComponent<AudioSource>();
    };
    EXPECT_TRUE(source("Music")->isPlaying());
    EXPECT_FALSE(source("Effects")->isPlaying());
    EXPECT_FALSE(source("Asleep")->isPlaying());
    // No step has run yet: loading the scene is enough to start the sound.
    ASSERT_EQ(Output(tw).played().size(), 1U);
    const engine::PlayedSound& played = Output(tw).played().front();
    EXPECT_EQ(played.clip, "beep");
    EXPECT_TRUE(played.loop);
    EXPECT_FLOAT_EQ(played.volume, 0.6F);
    EXPECT_FALSE(played.muted);

    tw.Step();
    EXPECT_GT(Output(tw).LastBlockPeak(), 0.1F);
    // A copy carries the clip reference and plays on awake too.
    tw->Instantiate(*tw->scenes().activeScene().FindByPath("Music"));
    EXPECT_EQ(Output(tw).PlayCount("beep"), 2U);
}

TEST(AudioSource, SpatialSourceFadesWithItsDistanceToTheListener) {
    struct Case {
        AudioRolloffMode mode;
        float blend;
        float distance;
        // Logarithmic gain is minDistance / distance, with distance held between the two limits: 4
        // gives 0.25 and 40 counts as 10, giving 0.1. Linear gain falls evenly from 1 to 0 between
        // the limits: (10 - 5.5) / 9 = 0.5. Blend mixes this with full gain, so half of 1 plus
        // half of 0.25 is 0.625.
        float expectedGain;
    };
    // minDistance 1, maxDistance 10.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 1.0F, 0.5F, 1.0F},
        {AudioRolloffMode::Logarithmic, 1.0F, 1.0F, 1.0F},
        {AudioRolloffMode::Logarithmic, 1.0F, 2.0F, 0.5F},
        {AudioRolloffMode::Logarithmic, 1.0F, 4.0F, 0.25F},
        {AudioRolloffMode::Logarithmic, 1.0F, 10.0F, 0.1F},
        {AudioRolloffMode::Logarithmic, 1.0F, 40.0F, 0.1F},
        {AudioRolloffMode::Linear, 1.0F, 1.0F, 1.0F},
        {AudioRolloffMode::Linear, 1.0F, 5.5F, 0.5F},
        {AudioRolloffMode::Linear, 1.0F, 10.0F, 0.0F},
        {AudioRolloffMode::Linear, 1.0F, 25.0F, 0.0F},
        {AudioRolloffMode::Logarithmic, 0.5F, 4.0F, 0.625F},
        {AudioRolloffMode::Logarithmic, 0.0F, 40.0F, 1.0F},
    };
    // A new world for each case keeps the previous case's source out of the mix.
    for (const Case& c : cases) {
        TestWorld tw;
        tw->CreateObject("Ears").AddComponent<engine::AudioListener>();
        AudioSource& source = MakeSource(tw);
        // The direction (0, 0.6, 0.8) has length 1, so the source is exactly the given distance
        // from the listener at the origin, along more than one axis.
        source.transform().SetPosition({0.0F, c.distance * 0.6F, c.distance * 0.8F});
        source.clip = &Constant(tw.world(), 0.5F, 1.0);
        source.spatialBlend = c.blend;
        source.minDistance = 1.0F;
        source.maxDistance = 10.0F;
        source.rolloffMode = c.mode;
        source.Play();
        tw.Step();
        EXPECT_NEAR(LastSample(tw), 0.5F * c.expectedGain, 1e-5F)
            << (c.mode == AudioRolloffMode::Linear ? "linear" : "logarithmic") << ", blend " << c.blend
            << ", distance " << c.distance;
    }
}

TEST(AudioSource, GainFollowsTheListenerAsItMoves) {
    TestWorld tw;
    engine::SceneObject& ears = tw->CreateObject("Ears");
    ears.AddComponent<engine::AudioListener>();
    AudioSource& source = MakeSource(tw);
    source.clip = &Constant(tw.world(), 0.5F, 1.0);
    source.spatialBlend = 1.0F;
    source.transform().SetPosition({4.0F, 0.0F, 0.0F});
    source.Play();
    tw.Step();
    // At distance 4 the gain is 0.25, and 0.5 * 0.25 = 0.125. Rolloff mode and limits are not set
    // in this test, so the expected levels depend on their defaults.
    EXPECT_NEAR(LastSample(tw), 0.125F, 1e-5F);
    ears.transform().SetPosition({2.0F, 0.0F, 0.0F});
    tw.Step();
    // The distance is now 2 and the gain 0.5, without a new call to Play. The last sample is used,
    // so the gain must settle within one frame.
    EXPECT_NEAR(LastSample(tw), 0.25F, 1e-5F);
    ears.SetActive(false);
    tw.Step();
    EXPECT_NEAR(LastSample(tw), 0.5F, 1e-5F) << "without a listener nothing is attenuated";
}

} // namespace
