/*
 * Runs the audio output code against SDL without needing sound hardware, by choosing the driver
 * through the SDL_AUDIODRIVER environment variable. A scope guard sets the variable before a
 * device is opened and puts it back when the test ends. One test goes through the system's
 * fallback, the other uses the SDL backend directly.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied because setenv may overwrite the storage that getenv points to.
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    // Empty when the variable was not set, so the destructor removes it instead of leaving an
    // empty value.
    std::optional<std::string> old_;
};

TEST(AudioDevice, WithoutADeviceTheGameFallsBackToSilenceWithOneWarning) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    testsupport::TestWorld tw;
    LogCapture log;
    const auto system = engine::AudioSystem::Create(tw.world(), engine::AudioOutput::Device);
    ASSERT_NE(system, nullptr);
    EXPECT_STREQ(system->backend().Name(), "silent");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1U);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0U);
    EXPECT_TRUE(log.Contains("No audio device could be opened"));
}

TEST(AudioDevice, DummyDriverOpensAndTakesVoices) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    engine::SdlAudioBackend device;
    ASSERT_TRUE(device.isOpen()) << device.error();
    EXPECT_GT(device.sampleRate(), 0);
    // One second of sound, so the voice is still playing when it is queried right after Start.
    const engine::AudioClip clip("tone", 44100, 1, std::vector<float>(44100, 0.1F));
    EXPECT_TRUE(device.Access()->Start(clip, engine::ObjectId{1, 1}, engine::VoiceKind::Main, 1.0F, {}));
    EXPECT_TRUE(device.Access()->IsPlaying(engine::ObjectId{1, 1}));
    device.Access()->Stop(engine::ObjectId{1, 1});
    EXPECT_FALSE(device.Access()->IsPlaying(engine::ObjectId{1, 1}));
}

} // namespace
