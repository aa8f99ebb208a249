/*
 * Plays haptic presets through the HapticsSystem and reads back what reached a recording backend,
 * so no device is needed. The system holds the on/off switch, PatternOf supplies the strengths and
 * length of each preset, and the backend keeps a bounded list of plays besides a running total.
 * The last test asks for device output and expects the recording backend when no device opens.
 */
#include "engine/core/World.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/haptics/SdlHapticBackend.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::HapticPreset;
using engine::HapticsSystem;
using engine::RecordingHapticBackend;

// The tests that loop over presets cover just what is listed here, so a new preset has to be added
// by hand.
constexpr HapticPreset kEveryPreset[] = {HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                         HapticPreset::HeavyImpact, HapticPreset::RigidImpact,
                                         HapticPreset::SoftImpact};

HapticsSystem& Haptics(testsupport::TestWorld& tw) {
    return *tw->GetSystem<HapticsSystem>();
}

// Valid only while the system runs on the recording backend, since the cast result is used without
// a check.
RecordingHapticBackend& Recording(testsupport::TestWorld& tw) {
    return *Haptics(tw).backendAs<RecordingHapticBackend>();
}

TEST(Haptics, SoftImpactReachesTheBackendWithItsTime) {
    testsupport::TestWorld tw;
    // Moves the clock away from its start, so that a record that simply left its time at zero
    // would be noticed.
    tw.Step(30);
    Haptics(tw).PlayPreset(HapticPreset::SoftImpact);
    ASSERT_EQ(Recording(tw).played().size(), 1U);
    EXPECT_EQ(Recording(tw).played().front().preset, HapticPreset::SoftImpact);
    EXPECT_DOUBLE_EQ(Recording(tw).played().front().time, tw->time().time());
    EXPECT_EQ(Recording(tw).Count(HapticPreset::SoftImpact), 1U);
    EXPECT_EQ(Recording(tw).Count(HapticPreset::HeavyImpact), 0U);
}

TEST(Haptics, SwitchedOffNothingPlaysUntilSwitchedOnAgain) {
    testsupport::TestWorld tw;
    EXPECT_TRUE(Haptics(tw).enabled()) << "haptics start switched on";
    Haptics(tw).SetEnabled(false);
    for (const HapticPreset preset : kEveryPreset) {
        Haptics(tw).PlayPreset(preset);
    }
    // Requests made while switched off are dropped, not kept for later: after switching on, one
    // further play gives a total of 1, not 6.
    EXPECT_EQ(Recording(tw).totalPlays(), 0U);
    Haptics(tw).SetEnabled(true);
    Haptics(tw).PlayPreset(HapticPreset::SoftImpact);
    EXPECT_EQ(Recording(tw).totalPlays(), 1U);
}

TEST(Haptics, ImpactsGrowFromLightToHeavyAndSoftIsTheDullOne) {
    // Strength is both motor levels together times the duration. Levels of 0.5 and 0.25 for 0.04
    // seconds, for instance, would give 0.03, so a short strong tap can rank below a longer weak
    // one.
    const auto strength = [](HapticPreset preset) {
        const engine::HapticPattern pattern = engine::PatternOf(preset);
        return (pattern.lowFrequency + pattern.highFrequency) * pattern.seconds;
    };
    EXPECT_LT(strength(HapticPreset::LightImpact), strength(HapticPreset::MediumImpact));
    EXPECT_LT(strength(HapticPreset::MediumImpact), strength(HapticPreset::HeavyImpact));
    const engine::HapticPattern soft = engine::PatternOf(HapticPreset::SoftImpact);
    const engine::HapticPattern rigid = engine::PatternOf(HapticPreset::RigidImpact);
    EXPECT_GT(soft.lowFrequency, soft.highFrequency);
    EXPECT_GT(rigid.highFrequency, rigid.lowFrequency);
    for (const HapticPreset preset : kEveryPreset) {
        const engine::HapticPattern pattern = engine::PatternOf(preset);
        EXPECT_GT(pattern.seconds, 0.0F) << engine::NameOf(preset);
        EXPECT_LE(pattern.seconds, 0.1F) << engine::NameOf(preset) << " is a tap, not a buzz";
    }
}

// The index serves as the time, so after ten plays too many the records with times 0 to 9 are gone
// and the front one reads 10. The total still counts the dropped ones.
TEST(Haptics, RecordsStayBoundedOnLongRuns) {
    RecordingHapticBackend backend;
    for (std::size_t i = 0; i < RecordingHapticBackend::kRecordLimit + 10; ++i) {
        backend.Play(HapticPreset::SoftImpact, engine::PatternOf(HapticPreset::SoftImpact),
                     static_cast<double>(i));
    }
    EXPECT_EQ(backend.played().size(), RecordingHapticBackend::kRecordLimit);
    EXPECT_EQ(backend.totalPlays(), RecordingHapticBackend::kRecordLimit + 10);
    EXPECT_DOUBLE_EQ(backend.played().front().time, 10.0) << "the oldest records go first";
}

TEST(Haptics, DeviceOutputWithoutHardwareRecordsInstead) {
    // Opening a backend directly tells whether this machine has a device. With one present the
    // fallback cannot occur, so the test is skipped instead of failing.
    const engine::SdlHapticBackend probe;
    if (probe.isOpen()) {
        GTEST_SKIP() << "this machine has a rumble device: " << probe.deviceName();
    }
    testsupport::TestWorld tw;
    const auto system = HapticsSystem::Create(tw.world(), engine::HapticOutput::Device);
    EXPECT_STREQ(system->backend().Name(), "recording");
    system->PlayPreset(HapticPreset::SoftImpact);
    EXPECT_EQ(system->backendAs<RecordingHapticBackend>()->Count(HapticPreset::SoftImpact), 1U);
}

} // namespace
