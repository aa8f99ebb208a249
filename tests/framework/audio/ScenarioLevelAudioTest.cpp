/*
 * Loads the real Level1 scene from the content directory and checks that its authored AudioManager
 * starts looping music and ambience on the first frame and knows the listed effects.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ScenarioLevelAudio, TheLevelStartsItsMusicAndAmbienceAndKnowsEveryEffect) {
    engine::LogCapture log;
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    testsupport::TestWorld tw(options);
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step();
    AudioManager* audio = AudioManager::Instance();
    // Instance can create a manager when none exists, so the object's name shows that this is the
    // one authored in the scene.
    ASSERT_EQ(audio->sceneObject().name(), "Audio");
    ASSERT_TRUE(audio->musicSource && audio->ambientSource && audio->sfxSource);
    EXPECT_EQ(audio->musicSource->clip->name(), "theme");
    EXPECT_EQ(audio->ambientSource->clip->name(), "wind");
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_TRUE(audio->musicSource->loop);
    EXPECT_TRUE(audio->ambientSource->isPlaying());
    EXPECT_TRUE(audio->ambientSource->loop);

    auto& output = *tw->GetSystem<engine::AudioSystem>()->backendAs<engine::SilentAudioBackend>();
    for (const char* name : {"click", "pop", "levelup", "aircraft_click", "car_click"}) {
        audio->PlaySFX(name);
        // Exactly one means that the name resolved and that nothing in the level had played this
        // effect during startup.
        EXPECT_EQ(output.PlayCount(name), 1U) << name;
    }
    // Checked last, so it covers the tracks started on the first frame as well as every effect
    // requested above.
    EXPECT_FALSE(log.Contains("Not Found"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
