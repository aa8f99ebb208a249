/*
 * Exercises AudioManager against a silent backend that records what was played and how loud the
 * last block was. AudioRig wires a manager to its sources and sounds before the first frame, and
 * the first step then starts the theme and the wind. From there the tests call the manager and
 * compare source state, such as clip, time and mute, with the backend's play counts. A rig only
 * borrows objects from its TestWorld, so the world is declared first and outlives it.
 */
#include "framework/audio/AudioManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SilentAudioBackend;
using testsupport::TestWorld;

// Both pointers are dereferenced unchecked, so the world must have an audio system running on the
// silent backend.
engine::SilentAudioBackend& Output(TestWorld& tw) {
    return *tw->GetSystem<engine::AudioSystem>()->backendAs<SilentAudioBackend>();
}

// A steady tone long enough to outlast every test.
AudioClip* AddClip(TestWorld& tw, const std::string& name) {
    // Four seconds of samples; the longest run here is 30 frames, about half a second. The
    // constant level of 0.5 also means an audible source always gives a non-zero peak.
    const auto frames = static_cast<std::size_t>(SilentAudioBackend::kSampleRate * 4);
    auto clip = std::make_unique<AudioClip>(name, SilentAudioBackend::kSampleRate, 1,
                                            std::vector<float>(frames, 0.5F));
    // The asset database takes ownership, and the returned pointer is borrowed. The clip's name
    // doubles as its asset name, and play counts are looked up by it.
    return static_cast<AudioClip*>(&tw->assets().Add(std::move(clip), name));
}

AudioSource& AddSource(TestWorld& tw, const std::string& name, bool loop) {
    auto* source = tw->CreateObject(name).AddComponent<AudioSource>();
    // Must be set before the first frame, so that a source sounds only when the manager or a test
    // starts it.
    source->playOnAwake = false;
    source->loop = loop;
    return *source;
}

// An audio manager with two tracks of each kind, its three sources and one outside emitter, as a
// level scene authors it. Nothing has had its first frame yet.
struct AudioRig {
    // Members are initialized in the order they are declared below, so the four sources exist
    // before the manager's object is created.
    explicit AudioRig(TestWorld& tw)
        : music(AddSource(tw, "Music", true)), ambient(AddSource(tw, "Ambient", true)),
          effects(AddSource(tw, "Effects", false)), fountain(AddSource(tw, "Fountain", true)),
          manager(*tw->CreateObject("Audio").AddComponent<AudioManager>()) {
        // Sound names differ from clip names, "theme" against "theme-clip", so a test can tell the
        // name the manager looks up from the clip that reached the output.
        manager.musicSounds = {Named("theme", AddClip(tw, "theme-clip")),
                               Named("finale", AddClip(tw, "finale-clip"))};
        manager.ambientSounds = {Named("wind", AddClip(tw, "wind-clip")),
                                 Named("rain", AddClip(tw, "rain-clip"))};
        manager.sfxSounds = {Named("click", AddClip(tw, "click-clip")),
                             Named("pop", AddClip(tw, "pop-clip"))};
        manager.musicSource = music;
        manager.ambientSource = ambient;
        manager.sfxSource = effects;
        manager.outsideSources = {fountain};
        fountain.clip = AddClip(tw, "fountain-clip");
        // The emitter is started here by the rig itself, so its play is already part of the total
        // before a test calls the manager.
        fountain.Play();
    }

    static Sound Named(const std::string& name, AudioClip* clip) {
        Sound sound;
        sound.name = name;
        sound.clip = clip;
        return sound;
    }

    AudioSource& music;
    AudioSource& ambient;
    AudioSource& effects;
    AudioSource& fountain;
    AudioManager& manager;
};

// A source without a clip gives a readable placeholder, so a failed comparison prints text instead
// of dereferencing null.
std::string ClipName(const AudioSource& source) {
    return source.clip ? source.clip->name() : std::string("<none>");
}

TEST(AudioManager, FirstFrameStartsTheThemeAndTheWind) {
    TestWorld tw;
    AudioRig rig(tw);
    // Wiring the manager starts nothing by itself; playback begins with the manager's first frame.
    EXPECT_FALSE(rig.music.isPlaying());
    tw.Step();
    EXPECT_EQ(ClipName(rig.music), "theme-clip");
    EXPECT_EQ(ClipName(rig.ambient), "wind-clip");
    EXPECT_TRUE(rig.music.isPlaying());
    EXPECT_TRUE(rig.ambient.isPlaying());
    EXPECT_FALSE(rig.effects.isPlaying());
    EXPECT_EQ(Output(tw).PlayCount("theme-clip"), 1U);
    EXPECT_EQ(Output(tw).PlayCount("wind-clip"), 1U);
}

TEST(AudioManager, AManagerMadeOnFirstUseHasNoTracksAndSaysSo) {
    engine::LogCapture log;
    TestWorld tw;
    // No manager exists in this world yet, so Instance creates one with empty sound lists. Its
    // first frame still asks for both opening tracks, and each request logs its own warning.
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    tw.Step();
    EXPECT_EQ(log.Count("Music Not Found"), 1U);
    EXPECT_EQ(log.Count("Ambient Sound Not Found"), 1U);
    manager->PlaySFX("click");
    // The ambient warning logged earlier ends in the same words, yet the count is 1, so Count
    // compares whole messages and not parts of them.
    EXPECT_EQ(log.Count("Sound Not Found"), 1U);
    EXPECT_EQ(Output(tw).totalPlays(), 0U);
}

TEST(AudioManager, UnknownNamesLogTheirWarningAndChangeNothing) {
    struct Case {
        std::function<void(AudioManager&)> play;
        std::string warning;
    };
    // Some names exist but belong to another list: "wind" is ambient, "click" is an effect and
    // "theme" is music. Each play call searches its own list only.
    const std::vector<Case> cases = {
        {[](AudioManager& m) { m.PlaySFX("thunder"); }, "Sound Not Found"},
        // Names match exactly: no case folding, no trimming.
        {[](AudioManager& m) { m.PlaySFX("Click"); }, "Sound Not Found"},
        {[](AudioManager& m) { m.PlaySFX("click "); }, "Sound Not Found"},
        {[](AudioManager& m) { m.PlaySFX("wind"); }, "Sound Not Found"},
        {[](AudioManager& m) { m.PlayMusic("jazz"); }, "Music Not Found"},
        {[](AudioManager& m) { m.PlayMusic("click"); }, "Music Not Found"},
        {[](AudioManager& m) { m.PlayAmbient("surf"); }, "Ambient Sound Not Found"},
        {[](AudioManager& m) { m.PlayAmbient("theme"); }, "Ambient Sound Not Found"},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        AudioRig rig(tw);
        tw.Step(10);
        // Taken after the opening tracks and the fountain have started, so the later comparison
        // sees just what the call itself adds.
        const std::size_t playsBefore = Output(tw).totalPlays();
        const float musicTime = rig.music.time();
        // Starts capturing after setup, so the single entry expected below can only come from the
        // call under test.
        engine::LogCapture log;
        c.play(rig.manager);
        EXPECT_EQ(log.Entries().size(), 1U) << c.warning;
        EXPECT_EQ(log.Count(c.warning), 1U) << c.warning;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1U) << c.warning;
        EXPECT_EQ(Output(tw).totalPlays(), playsBefore) << c.warning;
        EXPECT_EQ(ClipName(rig.music), "theme-clip") << c.warning;
        EXPECT_EQ(ClipName(rig.ambient), "wind-clip") << c.warning;
        // No frame runs between the two readings, so equal times mean the rejected request neither
        // restarted nor moved the music.
        EXPECT_FLOAT_EQ(rig.music.time(), musicTime) << c.warning;
    }
}

TEST(AudioManager, EffectsOverlapWithoutCuttingEachOtherOrTheMusic) {
    TestWorld tw;
    AudioRig rig(tw);
    tw.Step(5);
    const float musicTime = rig.music.time();
    rig.manager.PlaySFX("pop");
    tw.Step();
    // The first "pop" is one frame old and its clip lasts four seconds, so this second one has to
    // sound on top of it.
    rig.manager.PlaySFX("pop");
    rig.manager.PlaySFX("click");
    EXPECT_EQ(Output(tw).PlayCount("pop-clip"), 2U);
    EXPECT_EQ(Output(tw).PlayCount("click-clip"), 1U);
    std::size_t oneShots = 0;
    for (const engine::PlayedSound& played : Output(tw).played()) {
        oneShots += played.oneShot ? 1U : 0U;
    }
    // Two pops and one click. Music, ambience and the fountain are ordinary plays and do not count
    // as one-shots.
    EXPECT_EQ(oneShots, 3U);
    EXPECT_TRUE(rig.effects.isPlaying());
    EXPECT_GT(rig.music.time(), musicTime);
    EXPECT_EQ(Output(tw).PlayCount("theme-clip"), 1U);
}

TEST(AudioManager, PlayingATrackRestartsItsSourceOnTheNewClip) {
    TestWorld tw;
    AudioRig rig(tw);
    tw.Step(30);
    // 30 frames are half a second, so the music is well into its clip and a drop back to zero is
    // unmistakable.
    ASSERT_GT(rig.music.time(), 0.4F);
    // Asking for the track that is already playing is not ignored: it starts again from zero.
    rig.manager.PlayMusic("theme");
    EXPECT_FLOAT_EQ(rig.music.time(), 0.0F);
    rig.manager.PlayMusic("finale");
    rig.manager.PlayAmbient("rain");
    EXPECT_EQ(ClipName(rig.music), "finale-clip");
    EXPECT_EQ(ClipName(rig.ambient), "rain-clip");
    EXPECT_TRUE(rig.music.isPlaying());
    EXPECT_TRUE(rig.ambient.isPlaying());
    // One play from the first frame and one from the explicit request; switching to "finale" adds
    // none for this clip.
    EXPECT_EQ(Output(tw).PlayCount("theme-clip"), 2U);
}

TEST(AudioManager, MutingKeepsEverySourcePlayingSilently) {
    TestWorld tw;
    AudioRig rig(tw);
    tw.Step(10);
    rig.manager.ToggleMusic(false);
    rig.manager.ToggleSFX(false);
    // Played while muted, so the zero peak below also covers an effect that starts after the
    // switch was turned off.
    rig.manager.PlaySFX("click");
    const float musicTime = rig.music.time();
    tw.Step(10);
    for (const AudioSource* source : {&rig.music, &rig.ambient, &rig.fountain}) {
        EXPECT_TRUE(source->mute) << source->sceneObject().name();
        EXPECT_TRUE(source->isPlaying()) << source->sceneObject().name();
    }
    EXPECT_GT(rig.music.time(), musicTime);
    // Compared exactly, because a muted source must contribute nothing at all, not merely little.
    EXPECT_EQ(Output(tw).LastBlockPeak(), 0.0F);

    rig.manager.ToggleMusic(true);
    rig.manager.ToggleSFX(true);
    tw.Step();
    EXPECT_GT(Output(tw).LastBlockPeak(), 0.0F);
    // Unmuting resumes where playback has got to instead of starting over.
    EXPECT_GT(rig.music.time(), musicTime);
    // Still the single play from the first frame; a restart on unmuting would have made it 2.
    EXPECT_EQ(Output(tw).PlayCount("theme-clip"), 1U);
}

TEST(AudioManager, EachSwitchSilencesExactlyItsOwnSources) {
    struct Case {
        std::string name;
        std::function<void(AudioManager&)> turnOff;
        // The four flags are the mute states expected after the call: the music switch covers
        // music and ambience, the sound switch covers effects and outside emitters.
        bool music;
        bool ambient;
        bool effects;
        bool fountain;
    };
    const std::vector<Case> cases = {
        {"music", [](AudioManager& m) { m.ToggleMusic(false); }, true, true, false, false},
        {"sound", [](AudioManager& m) { m.ToggleSFX(false); }, false, false, true, true},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        AudioRig rig(tw);
        tw.Step();
        c.turnOff(rig.manager);
        EXPECT_EQ(rig.music.mute, c.music) << c.name;
        EXPECT_EQ(rig.ambient.mute, c.ambient) << c.name;
        EXPECT_EQ(rig.effects.mute, c.effects) << c.name;
        EXPECT_EQ(rig.fountain.mute, c.fountain) << c.name;
    }
}

TEST(AudioManager, GoneSourcesAreSkipped) {
    TestWorld tw;
    AudioRig rig(tw);
    AudioSource& second = AddSource(tw, "Bell", false);
    // Appended after the fountain, so muting has to carry on past the gone entry to reach this
    // one.
    rig.manager.outsideSources.emplace_back(second);
    tw.Step();
    tw->Destroy(rig.fountain.sceneObject());
    tw->Destroy(rig.effects.sceneObject());
    tw.Step();
    engine::LogCapture log;
    rig.manager.ToggleSFX(false);
    // "click" is a known name, so the lookup succeeds and no warning is due; with the effects
    // source gone, the call must end quietly.
    rig.manager.PlaySFX("click");
    EXPECT_TRUE(second.mute);
    EXPECT_EQ(log.Entries().size(), 0U);
}

} // namespace
