/*
 * Follows a setting from its stored preference through SettingsManager to the audio, haptics,
 * frame rate or log it controls, and on to the switch that shows it. Scene-based tests load a menu
 * fixture whose toggles are initialized on the first frame; the others create managers on demand
 * in an empty world. State is stored under the key exactly as written, while the choice of setting
 * ignores case. Preferences must therefore be in place before the first step, and knob positions
 * are checked after stepping further time.
 */
#include "framework/audio/SettingsManager.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SettingsButton.h"
#include "framework/audio/SettingsToggle.h"
#include "framework/data/SaveData.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// The fixture's "#33CC66" and "#888888".
constexpr engine::Color kActive{51.0F / 255.0F, 204.0F / 255.0F, 102.0F / 255.0F, 1.0F};
constexpr engine::Color kInactive{136.0F / 255.0F, 136.0F / 255.0F, 136.0F / 255.0F, 1.0F};

// The settings menu fixture: an audio manager with an outside emitter, the settings manager, a menu of
// five toggles (music, sound, haptic, batterysave, notification) and an inactive second menu holding a
// toggle keyed "Music" and a button keyed "haptic".
class SettingsScene {
public:
    // Stored before the scene loads, as a previous run would have left them.
    explicit SettingsScene(const std::map<std::string, int>& stored = {}) {
        testsupport::TestWorldOptions options;
        options.contentDir = testsupport::FixturesDir() / "audio";
        tw_ = std::make_unique<TestWorld>(options);
        // Needs the world, which owns the preferences, but has to come before the scene loads and
        // its first frame reads them.
        for (const auto& [key, value] : stored) {
            world().preferences().SetInt(key, value);
        }
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // load is recorded with EXPECT.
        EXPECT_TRUE(tw_->LoadScene("SettingsMenu"));
    }

    TestWorld& tw() { return *tw_; }
    engine::World& world() { return tw_->world(); }

    // Active or not.
    engine::SceneObject* Object(const std::string& path) {
        return world().scenes().activeScene().FindByPath(path);
    }
    template <class T>
    T& Get(const std::string& path) {
        engine::SceneObject* object = Object(path);
        // Callers must name an existing object that carries a T. ASSERT needs a void function, so
        // EXPECT reports the path that failed.
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    SettingsToggle& Toggle(const std::string& name) { return Get<SettingsToggle>("Canvas/Menu/" + name); }
    engine::AudioSource& Source(const std::string& path) { return Get<engine::AudioSource>(path); }
    bool HapticsOn() { return world().GetSystem<engine::HapticsSystem>()->enabled(); }
    // The fallback of -1 keeps a missing key apart from a stored 0 or 1.
    int Stored(const std::string& key) { return world().preferences().GetInt(key, -1); }
    bool HasStored(const std::string& key) { return world().preferences().HasKey(key); }
    int FrameRate() { return engine::Screen::TargetFrameRate(world()); }
    void ShowLateMenu() { Object("Canvas/LateMenu")->SetActive(true); }

private:
    std::unique_ptr<TestWorld> tw_;
};

// Takes the type that toggles and buttons share, so one helper reads both. The knob rests at 50
// when on and at -50 when off.
float KnobX(SettingsSwitch& settingsSwitch) {
    return settingsSwitch.toggle->transform().localPosition().x;
}

std::string Label(SettingsToggle& toggle) {
    return toggle.toggleText->text;
}

// The switches that are active at start. Its size is also the number of toggles the manager is
// expected to collect.
const std::vector<std::string> kMenu = {"MusicSwitch", "SoundSwitch", "HapticSwitch", "BatterySwitch",
                                        "NotificationSwitch"};

TEST(SettingsManager, AFreshInstallTurnsEverySettingOnAtStart) {
    engine::LogCapture log;
    SettingsScene scene;
    scene.tw().Step();
    // Gives the knobs time to finish sliding before their resting position is compared.
    scene.tw().StepSeconds(0.2);
    for (const std::string& name : kMenu) {
        SettingsToggle& toggle = scene.Toggle(name);
        EXPECT_TRUE(toggle.buttonState) << name;
        EXPECT_EQ(Label(toggle), "ON") << name;
        EXPECT_EQ(toggle.toggleBg->color, kActive) << name;
        EXPECT_FLOAT_EQ(KnobX(toggle), 50.0F) << name;
        // Initializing writes the state back under the toggle's key.
        EXPECT_EQ(scene.Stored(toggle.key), 1) << name;
    }
    for (const char* path : {"Audio/Music", "Audio/Ambient", "Audio/Effects", "Fountain"}) {
        EXPECT_FALSE(scene.Source(path).mute) << path;
    }
    EXPECT_TRUE(scene.Source("Audio/Music").isPlaying());
    EXPECT_TRUE(scene.HapticsOn());
    // Battery saving counts as on here too, and on means the lower rate of 30.
    EXPECT_EQ(scene.FrameRate(), 30);
    EXPECT_EQ(log.Count("Notifications turned ON"), 1U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    // Nothing is left unsaved, so the values written back during initialization have been flushed
    // as well.
    EXPECT_FALSE(scene.world().preferences().IsDirty());
}

TEST(SettingsManager, StoredSettingsAreAppliedAtStart) {
    struct Case {
        std::string key;
        std::string toggle;
        // Checks the effect outside the menu. The switch's own look is the same for each setting
        // and is checked in the loop.
        std::function<void(SettingsScene&)> expectOff;
    };
    const std::vector<Case> cases = {
        {"music", "MusicSwitch",
         [](SettingsScene& s) {
             EXPECT_TRUE(s.Source("Audio/Music").mute);
             EXPECT_TRUE(s.Source("Audio/Ambient").mute);
             EXPECT_FALSE(s.Source("Audio/Effects").mute);
             EXPECT_FALSE(s.Source("Fountain").mute);
         }},
        {"sound", "SoundSwitch",
         [](SettingsScene& s) {
             EXPECT_FALSE(s.Source("Audio/Music").mute);
             EXPECT_TRUE(s.Source("Audio/Effects").mute);
             EXPECT_TRUE(s.Source("Fountain").mute);
         }},
        {"haptic", "HapticSwitch", [](SettingsScene& s) { EXPECT_FALSE(s.HapticsOn()); }},
        {"batterysave", "BatterySwitch", [](SettingsScene& s) { EXPECT_EQ(s.FrameRate(), 60); }},
    };
    for (const Case& c : cases) {
        // A new scene per case with one key stored as 0, so the other settings keep their default
        // of on.
        SettingsScene scene({{c.key, 0}});
        scene.tw().Step();
        scene.tw().StepSeconds(0.2);
        SettingsToggle& toggle = scene.Toggle(c.toggle);
        EXPECT_FALSE(toggle.buttonState) << c.key;
        EXPECT_EQ(Label(toggle), "OFF") << c.key;
        EXPECT_EQ(toggle.toggleBg->color, kInactive) << c.key;
        EXPECT_FLOAT_EQ(KnobX(toggle), -50.0F) << c.key;
        EXPECT_EQ(scene.Stored(c.key), 0) << c.key;
        c.expectOff(scene);
    }
}

TEST(SettingsManager, OnlyAStoredOneCountsAsOn) {
    engine::LogCapture log;
    // Neither 2 nor -1 equals 1, so both read as off, and initialization replaces them with a
    // plain 0.
    SettingsScene scene({{"notification", 2}, {"haptic", -1}});
    scene.tw().Step();
    EXPECT_FALSE(scene.Toggle("NotificationSwitch").buttonState);
    EXPECT_EQ(scene.Stored("notification"), 0);
    EXPECT_EQ(log.Count("Notifications turned OFF"), 1U);
    EXPECT_FALSE(scene.HapticsOn());
    EXPECT_EQ(scene.Stored("haptic"), 0);
}

TEST(SettingsManager, PressingASwitchFlipsItStoresItAndAppliesIt) {
    SettingsScene scene;
    scene.tw().Step();
    auto press = [&scene](const std::string& name) {
        // Goes through the button's click event, so the binding authored in the fixture is tested
        // along with the switch.
        scene.Get<engine::Button>("Canvas/Menu/" + name).onClick.Invoke();
    };
    press("MusicSwitch");
    press("SoundSwitch");
    press("HapticSwitch");
    press("BatterySwitch");
    EXPECT_EQ(scene.Stored("music"), 0);
    EXPECT_EQ(scene.Stored("sound"), 0);
    EXPECT_EQ(scene.Stored("haptic"), 0);
    EXPECT_EQ(scene.Stored("batterysave"), 0);
    EXPECT_TRUE(scene.Source("Audio/Ambient").mute);
    EXPECT_TRUE(scene.Source("Fountain").mute);
    EXPECT_FALSE(scene.HapticsOn());
    EXPECT_EQ(scene.FrameRate(), 60);
    EXPECT_FALSE(scene.world().preferences().IsDirty());

    // The second round presses all five. The four that were off come back on, while notification,
    // untouched until now, goes off and is stored as 0.
    for (const std::string& name : kMenu) {
        press(name);
    }
    EXPECT_EQ(scene.Stored("music"), 1);
    EXPECT_EQ(scene.Stored("notification"), 0);
    EXPECT_FALSE(scene.Source("Audio/Ambient").mute);
    EXPECT_FALSE(scene.Source("Fountain").mute);
    EXPECT_TRUE(scene.HapticsOn());
    EXPECT_EQ(scene.FrameRate(), 30);
}

TEST(SettingsManager, TheKnobSlidesOverItsOwnTime) {
    SettingsScene scene;
    scene.tw().Step();
    // Lets the slide from initialization finish, so the knob starts this test at rest at 50.
    scene.tw().StepSeconds(0.3);
    SettingsToggle& toggle = scene.Toggle("SoundSwitch");
    toggle.ChangeButtonState();
    scene.tw().StepSeconds(0.1);
    EXPECT_GT(KnobX(toggle), -50.0F);
    EXPECT_LT(KnobX(toggle), 50.0F);
    // The track and the label change at once; only the knob moves.
    EXPECT_EQ(toggle.toggleBg->color, kInactive);
    EXPECT_EQ(Label(toggle), "OFF");
    // Brings the time since the press to 0.16 s. The knob was still moving at 0.1 s, so its slide
    // ends between the two.
    scene.tw().StepSeconds(0.06);
    EXPECT_FLOAT_EQ(KnobX(toggle), -50.0F);

    // Pressed again halfway: the knob turns round from where it is.
    toggle.ChangeButtonState();
    scene.tw().StepSeconds(0.05);
    // The second press comes 0.05 s into the slide towards on, so the state goes off, on, off and
    // the knob must end at -50.
    toggle.ChangeButtonState();
    scene.tw().StepSeconds(0.2);
    EXPECT_FLOAT_EQ(KnobX(toggle), -50.0F);
    EXPECT_FALSE(toggle.buttonState);
}

TEST(SettingsManager, AMenuInactiveAtStartIsLeftAloneUntilPressed) {
    SettingsScene scene;
    scene.tw().Step();
    auto& lateToggle = scene.Get<SettingsToggle>("Canvas/LateMenu/LateMusicToggle");
    // The toggle in the inactive menu is not collected, so the count matches the five visible
    // switches.
    EXPECT_EQ(scene.Get<SettingsManager>("Settings").settingsToggles.size(), kMenu.size());
    EXPECT_EQ(Label(lateToggle), "");
    // This toggle's key is "Music" with a capital, a separate entry from the "music" that the main
    // switch stores.
    EXPECT_FALSE(scene.HasStored("Music"));

    // Turns the music off first, so an initialization of the late toggle to its default of on
    // would show up as unmuted sources.
    scene.Toggle("MusicSwitch").ChangeButtonState();
    ASSERT_TRUE(scene.Source("Audio/Music").mute);
    scene.ShowLateMenu();
    scene.tw().Step();
    // Becoming active does not initialize a toggle: the music stays off.
    EXPECT_EQ(Label(lateToggle), "");
    EXPECT_TRUE(scene.Source("Audio/Music").mute);

    // A key with capitals is stored as written and still acts as the music setting.
    lateToggle.ChangeButtonState();
    // The two spellings now hold opposite values but drive the same sources, so whichever acted
    // last decides what is heard.
    EXPECT_EQ(scene.Stored("Music"), 1);
    EXPECT_EQ(scene.Stored("music"), 0);
    EXPECT_FALSE(scene.Source("Audio/Music").mute);
    EXPECT_FALSE(scene.Source("Audio/Ambient").mute);
    EXPECT_EQ(Label(lateToggle), "ON");
}

TEST(SettingsManager, ASettingsButtonReadsItsStateWhenItFirstBecomesActive) {
    SettingsScene scene({{"haptic", 0}});
    scene.tw().Step();
    auto& button = scene.Get<SettingsButton>("Canvas/LateMenu/LateHapticButton");
    // Turned on behind the settings' back. The stored 0 was already applied at start, so finding
    // haptics off again below proves that the button applied it when it became active.
    scene.world().GetSystem<engine::HapticsSystem>()->SetEnabled(true);
    scene.ShowLateMenu();
    scene.tw().Step();
    EXPECT_FALSE(button.buttonState);
    EXPECT_FALSE(scene.HapticsOn());
    EXPECT_EQ(button.toggleBg->color, kInactive);
    scene.tw().StepSeconds(0.2);
    // The button's knob slides for longer than a toggle's: it is still under way here and arrives
    // within the next 0.06 s.
    EXPECT_GT(KnobX(button), -50.0F);
    scene.tw().StepSeconds(0.06);
    EXPECT_FLOAT_EQ(KnobX(button), -50.0F);

    button.ChangeButtonState();
    EXPECT_TRUE(scene.HapticsOn());
    EXPECT_EQ(scene.Stored("haptic"), 1);
}

TEST(SettingsManager, InitializesTheTogglesOfActiveObjectsOnly) {
    TestWorld tw;
    auto* disabled = tw->CreateObject("Disabled").AddComponent<SettingsToggle>();
    disabled->key = "notification";
    // A disabled component on an active object is still initialized, whereas the enabled one on an
    // inactive object is passed over. What counts is the object's state.
    disabled->SetEnabled(false);
    engine::SceneObject& hidden = tw->CreateObject("Hidden");
    hidden.AddComponent<SettingsToggle>()->key = "haptic";
    hidden.SetActive(false);
    tw->CreateObject("Settings").AddComponent<SettingsManager>();
    tw.Step();
    EXPECT_EQ(SettingsManager::Instance()->settingsToggles.size(), 1U);
    EXPECT_TRUE(disabled->buttonState);
    // The fallback is -1, so a 1 here means initialization really wrote the value back.
    EXPECT_EQ(tw->preferences().GetInt("notification", -1), 1);
    EXPECT_FALSE(tw->preferences().HasKey("haptic"));
}

TEST(SettingsManager, UnknownKeysAreStoredAndReportedInLowerCase) {
    engine::LogCapture log;
    TestWorld tw;
    SettingsManager* settings = SettingsManager::Instance();
    settings->SetState("Volume_Boost", true);
    // The warning carries the lower-cased key used for matching, while the preference keeps the
    // capitals it was given.
    EXPECT_EQ(log.Count("Unhandled setting key: volume_boost"), 1U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1U);
    EXPECT_EQ(tw->preferences().GetInt("Volume_Boost", -1), 1);
    EXPECT_FALSE(tw->preferences().HasKey("volume_boost"));
    EXPECT_EQ(settings->GetState("Volume_Boost"), 1);
    // A key that was never stored reads as 1, which is why a fresh install starts with its
    // settings on.
    EXPECT_EQ(settings->GetState("never_written"), 1);
}

TEST(SettingsManager, KeysAreMatchedWhateverTheirCase) {
    struct Case {
        std::string key;
        std::function<bool(TestWorld&)> isOff;
    };
    const std::vector<Case> cases = {
        {"MUSIC", [](TestWorld&) { return AudioManager::Instance()->musicSource->mute; }},
        {"Sound", [](TestWorld&) { return AudioManager::Instance()->sfxSource->mute; }},
        {"Haptic", [](TestWorld& t) { return !t->GetSystem<engine::HapticsSystem>()->enabled(); }},
        {"BatterySave", [](TestWorld& t) { return engine::Screen::TargetFrameRate(t.world()) == 60; }},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        TestWorld tw;
        // This world has no scene, so Instance creates the manager, and its two sources are
        // attached by hand to give the switches something to mute.
        AudioManager* audio = AudioManager::Instance();
        audio->musicSource = tw->CreateObject("Music").AddComponent<engine::AudioSource>();
        audio->sfxSource = tw->CreateObject("Effects").AddComponent<engine::AudioSource>();
        SettingsManager::Instance()->SetState(c.key, false);
        EXPECT_TRUE(c.isOff(tw)) << c.key;
        EXPECT_EQ(tw->preferences().GetInt(c.key, -1), 0) << c.key;
        // An unrecognized key would log a warning, so none means that the mixed-case spelling was
        // matched.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U) << c.key;
    }
}

TEST(SettingsManager, NotificationSwitchOnlyLogs) {
    engine::LogCapture log;
    TestWorld tw;
    SettingsManager* settings = SettingsManager::Instance();
    settings->SetState("notification", false);
    settings->SetState("Notification", true);
    // Exactly two entries: neither spelling of the key falls through to the unhandled-key warning.
    ASSERT_EQ(log.Entries().size(), 2U);
    EXPECT_EQ(log.Entries()[0].message, "Notifications turned OFF");
    EXPECT_EQ(log.Entries()[1].message, "Notifications turned ON");
    EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Info);
    // Each spelling keeps its own value, 0 for the first call and 1 for the second.
    EXPECT_EQ(tw->preferences().GetInt("notification", -1), 0);
    EXPECT_EQ(tw->preferences().GetInt("Notification", -1), 1);
}

TEST(SettingsManager, SetStateFlushesThePreferencesToDisk) {
    // Declared outside the inner block, so the directory outlives both worlds that use it.
    testsupport::TempDir saves;
    {
        testsupport::TestWorldOptions options;
        options.saveDir = saves.path();
        TestWorld tw(options);
        SaveData::SetGem(7);
        SettingsManager::Instance()->SetState("sound", false);
        // Asked while the first world is still alive, so the flush must come from SetState and not
        // from anything done as the world ends.
        EXPECT_FALSE(tw->preferences().IsDirty());
    }
    testsupport::TestWorldOptions options;
    options.saveDir = saves.path();
    // A second world on the same directory can know the earlier values only from disk. The gem
    // count set before the switch must have been written too.
    TestWorld again(options);
    EXPECT_EQ(SettingsManager::Instance()->GetState("sound"), 0);
    EXPECT_EQ(SaveData::Gem(), 7);
}

TEST(SettingsManager, BatterySaverOffRunsAtTheScreensRefreshRateRounded) {
    struct Case {
        double refreshRate;
        int frameRate;
    };
    // Halves go to the even neighbour: 59.5 and 60.5 both give 60, and 61.5 gives 62. Rounding
    // halves up would turn 60.5 into 61 and 120.5 into 121.
    const Case cases[] = {{60.0, 60}, {59.94, 60},   {59.5, 60},   {60.5, 60},   {61.5, 62},
                          {90.0, 90}, {119.88, 120}, {120.5, 120}, {143.6, 144}, {30.4, 30}};
    for (const Case& c : cases) {
        TestWorld tw;
        engine::ScreenMetrics metrics;
        metrics.refreshRate = c.refreshRate;
        engine::Screen::Set(tw.world(), metrics);
        SettingsManager* settings = SettingsManager::Instance();
        settings->HandleBatterySavingSetting(false);
        EXPECT_EQ(engine::Screen::TargetFrameRate(tw.world()), c.frameRate) << c.refreshRate;
        // With saving on, the rate is 30 whatever the screen's refresh rate.
        settings->HandleBatterySavingSetting(true);
        EXPECT_EQ(engine::Screen::TargetFrameRate(tw.world()), 30) << c.refreshRate;
    }
}

TEST(SettingsManager, TheRealTimeLoopPacesFramesToTheTarget) {
    TestWorld tw;
    const double fallback = 1.0 / 60.0;
    EXPECT_EQ(engine::Screen::TargetFrameRate(tw.world()), engine::Screen::kDefaultFrameRate);
    // While the target is the default, the loop keeps the step passed to it; once a rate is set,
    // the step is one divided by that rate.
    EXPECT_DOUBLE_EQ(engine::Application::RealTimeFrameStep(tw.world(), fallback), fallback);
    SettingsManager::Instance()->SetState("batterysave", true);
    EXPECT_DOUBLE_EQ(engine::Application::RealTimeFrameStep(tw.world(), fallback), 1.0 / 30.0);
    engine::ScreenMetrics metrics;
    metrics.refreshRate = 120.0;
    engine::Screen::Set(tw.world(), metrics);
    // The 120 Hz screen is set before saving is turned off, so the target becomes 120 and the step
    // 1/120 s.
    SettingsManager::Instance()->SetState("batterysave", false);
    EXPECT_DOUBLE_EQ(engine::Application::RealTimeFrameStep(tw.world(), fallback), 1.0 / 120.0);
}

} // namespace
