/*
 * Checks that the haptic switch gates presets before they reach a recording backend, whether it is
 * set through HapticManager or SettingsManager, and that NotificationManager logs its start
 * result. Managers come from Instance after a TestWorld has been made, and both managers act on
 * that world's one HapticsSystem.
 */
#include "engine/core/Log.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/NotificationManager.h"
#include "framework/audio/SettingsManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::HapticPreset;
using testsupport::TestWorld;

engine::HapticsSystem& Haptics(TestWorld& tw) {
    return *tw->GetSystem<engine::HapticsSystem>();
}

std::size_t SoftImpacts(TestWorld& tw) {
    // Counts what reached the backend, so a preset stopped by the switch does not show up.
    return Haptics(tw).backendAs<engine::RecordingHapticBackend>()->Count(HapticPreset::SoftImpact);
}

TEST(HapticManager, TheSwitchDecidesWhetherTheSoftImpactIsFelt) {
    TestWorld tw;
    HapticManager* haptics = HapticManager::Instance();
    Haptics(tw).PlayPreset(HapticPreset::SoftImpact);
    haptics->SetHaptic(false);
    EXPECT_FALSE(Haptics(tw).enabled());
    Haptics(tw).PlayPreset(HapticPreset::SoftImpact);
    // Two presets were played but just the first was recorded; the one sent while the switch was
    // off is dropped, not queued for later.
    EXPECT_EQ(SoftImpacts(tw), 1U);
    haptics->SetHaptic(true);
    Haptics(tw).PlayPreset(HapticPreset::SoftImpact);
    EXPECT_EQ(SoftImpacts(tw), 2U);
}

TEST(HapticManager, TheHapticSettingDrivesTheSameSwitch) {
    TestWorld tw;
    SettingsManager* settings = SettingsManager::Instance();
    settings->SetState("haptic", false);
    Haptics(tw).PlayPreset(HapticPreset::SoftImpact);
    EXPECT_EQ(SoftImpacts(tw), 0U);
    HapticManager::Instance()->SetHaptic(true);
    EXPECT_TRUE(Haptics(tw).enabled());
    // Calls the handler directly, without going through SetState, and reaches the same switch that
    // HapticManager just turned on.
    settings->HandleHapticSetting(false);
    EXPECT_FALSE(Haptics(tw).enabled());
}

TEST(NotificationManager, ReportsTheOutcomeOfItsStart) {
    const std::pair<bool, std::string> cases[] = {{true, "Notifications initialized: True"},
                                                  {false, "Notifications initialized: False"}};
    for (const auto& [success, line] : cases) {
        // A fresh capture per case, opened before the world, so the single entry expected also
        // means that creating the world logs nothing.
        engine::LogCapture log;
        TestWorld tw;
        NotificationManager::Instance()->OnInitialized(success);
        ASSERT_EQ(log.Entries().size(), 1U) << line;
        EXPECT_EQ(log.Entries()[0].message, line);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    }
}

} // namespace
