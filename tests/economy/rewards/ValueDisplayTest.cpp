/*
 * Checks how each kind of counter formats its number, credits its currency and redraws on its
 * event. Format tests call the display directly on an inactive counter; the others activate it,
 * which registers it under its key and draws it for the first time. Pop tests use PopperFixture,
 * where a landing pop credits the counter and the resulting event refreshes the text. Values are
 * read from saved data or the StarSystem, so tests set those up before activation or trigger the
 * event afterwards.
 */
#include "economy/rewards/ExperienceDisplay.h"
#include "economy/rewards/GemDisplay.h"
#include "economy/rewards/MoneyDisplay.h"
#include "economy/rewards/MoneyPerSecondDisplay.h"
#include "economy/rewards/StarDisplay.h"
#include "economy/rewards/TicketDisplay.h"
#include "economy/rewards/UpgradeCoinDisplay.h"
#include "economy/stars/StarSystem.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/economy/rewards/PopperFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using poppertest::PopperFixture;
using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// One input with the exact text expected for it.
struct FormatCase {
    float number;
    const char* text;
};

template <class Display>
void ExpectFormats(const std::vector<FormatCase>& cases, Display& display) {
    for (const FormatCase& c : cases) {
        EXPECT_EQ(display.Format(c.number), c.text) << c.number;
    }
}

// Returns the counter still inactive, so a test can set its event key and other fields before
// activation reads them. Format and IncreaseValue are called without activating it at all.
template <class Display>
Display& Counter(TestWorld& tw, const std::string& key = "") {
    engine::SceneObject& object = tw->CreateObject("Counter");
    object.SetActive(false);
    auto* display = object.AddComponent<Display>();
    display->key = key;
    engine::SceneObject& value = tw->CreateObject("Value");
    value.transform().SetParent(&object.transform());
    display->valueField = value.AddComponent<engine::Text>();
    return *display;
}

// Without the interval, a step of 1.1 s is enough for the pops in these tests to land.
PopSettings WithoutDelay(int count, float value) {
    PopSettings settings = PopperFixture::Settings(count, value);
    settings.hasInterval = false;
    return settings;
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. -0.4 must not leave a minus
// sign on the zero. Seven digits are kept, so 12345678 switches to exponent form.
TEST(ValueDisplayFormat, RoundsToTheNearestWholeNumberWithHalvesToEven) {
    TestWorld tw;
    ExpectFormats({{0.0F, "0"},
                   {0.4F, "0"},
                   {-0.4F, "0"},
                   {2.5F, "2"},
                   {3.5F, "4"},
                   {-2.5F, "-2"},
                   {1234.6F, "1235"},
                   {9999999.0F, "9999999"},
                   {12345678.0F, "1.234568E+07"}},
                  Counter<ValueDisplay>(tw));
}

// Shortening begins at 10000: 9999 is written out, while 15400 becomes 15.4K. Negative amounts
// follow the same scale.
TEST(ValueDisplayFormat, MoneyIsCompact) {
    TestWorld tw;
    ExpectFormats({{0.0F, "0"},
                   {999.6F, "1000"},
                   {9999.0F, "9999"},
                   {10000.0F, "10K"},
                   {15400.0F, "15.4K"},
                   {2500000.0F, "2.5M"},
                   {3200000000.0F, "3.2B"},
                   {-15000.0F, "-15K"}},
                  Counter<MoneyDisplay>(tw));
}

// Gems drop the decimal, with halves going to even: 12500 is 12.5 thousand and gives 12K, 13500
// gives 14K. The unit is chosen before rounding, which is why 999999 reads 1000K and not 1M.
TEST(ValueDisplayFormat, GemsAreThousandsAndMillionsRoundedToEven) {
    TestWorld tw;
    ExpectFormats({{9999.0F, "9999"},
                   {10000.0F, "10K"},
                   {12500.0F, "12K"},
                   {13500.0F, "14K"},
                   {999999.0F, "1000K"},
                   {1000000.0F, "1M"},
                   {2500000.0F, "2M"},
                   {3500000.0F, "4M"}},
                  Counter<GemDisplay>(tw));
}

// Coins are never shortened here and carry the prefix and suffix, and a ticket count of zero gives
// an empty text. The rate keeps one decimal even below 10000, as in 999.5.
TEST(ValueDisplayFormat, UpgradeCoinsAndTicketsAndMoneyPerSecond) {
    TestWorld tw;
    auto& coins = Counter<UpgradeCoinDisplay>(tw);
    coins.prefix = "x";
    coins.suffix = " coins";
    ExpectFormats({{7.0F, "x7 coins"}, {12500.0F, "x12500 coins"}}, coins);
    ExpectFormats({{0.0F, ""}, {3.0F, "3"}, {42.0F, "42"}}, Counter<TicketDisplay>(tw));
    const std::pair<float, const char*> perSecond[] = {
        {0.0F, "0"}, {999.5F, "999.5"}, {9999.0F, "9999"}, {12345.0F, "12.3K"}, {2500000.0F, "2.5M"}};
    for (const auto& [number, text] : perSecond) {
        EXPECT_EQ(MoneyPerSecondDisplay::Evaluate(number, true), text);
    }
}

// Only money keeps fractions. The others cut them off: 3.9 gems add 3 to 4 and make 7, 1.7 coins
// add 1, 20.6 experience adds 20, and 2.9 stars count as 2.
TEST(ValueDisplay, EachVariantCreditsItsOwnCurrency) {
    TestWorld tw;
    SaveData::SetMoney(10.0F);
    SaveData::SetGem(4);
    SaveData::SetUpgradeCoin(2);
    SaveData::SetExperience(100);
    tw->preferences().SetInt("Ticket", 5);
    Counter<MoneyDisplay>(tw).IncreaseValue(2.5F);
    Counter<GemDisplay>(tw).IncreaseValue(3.9F);
    Counter<UpgradeCoinDisplay>(tw).IncreaseValue(1.7F);
    auto& experience = Counter<ExperienceDisplay>(tw);
    experience.IncreaseValue(20.6F);
    Counter<TicketDisplay>(tw).IncreaseValue(3.0F);
    Counter<StarDisplay>(tw).IncreaseValue(2.9F);
    EXPECT_FLOAT_EQ(SaveData::Money(), 12.5F);
    EXPECT_EQ(SaveData::Gem(), 7);
    EXPECT_EQ(SaveData::UpgradeCoin(), 3);
    EXPECT_EQ(SaveData::Experience(), 120);
    // Tickets are set: three, whatever there were.
    EXPECT_EQ(tw->preferences().GetInt("Ticket"), 3);
    EXPECT_EQ(StarSystem::Instance()->GetStar(), 2);
    EXPECT_FLOAT_EQ(experience.GetValue(), 120.0F);
}

// A display can be found through its key only while it is active and enabled. Disabling it also
// ends its listening, so the text keeps the last amount drawn, although the balance has moved on
// to 7.
TEST(ValueDisplay, RegistersWhileEnabledAndRedrawsOnItsEvent) {
    TestWorld tw;
    SaveData::SetMoney(15400.0F);
    auto& display = Counter<MoneyDisplay>(tw, "Money");
    display.eventKeyToListen = "OnMoneyChanged";
    EXPECT_EQ(MoneyPopper::GetLastDisplay("Money"), nullptr);
    display.sceneObject().SetActive(true);
    EXPECT_EQ(MoneyPopper::GetLastDisplay("Money"), &display);
    EXPECT_EQ(display.valueField->text, "15.4K");
    SaveData::SetMoney(2500000.0F);
    EXPECT_EQ(display.valueField->text, "2.5M");
    display.SetEnabled(false);
    EXPECT_EQ(MoneyPopper::GetLastDisplay("Money"), nullptr);
    SaveData::SetMoney(7.0F);
    EXPECT_EQ(display.valueField->text, "2.5M");
}

// A landing ticket pop replaces the 9 stored tickets with 3 instead of making 12. The graphics
// object is shown while there are tickets and hidden at zero.
TEST(ValueDisplay, ATicketPopSetsTheCountAndTheGraphicsFollowTheValue) {
    PopperFixture f;
    f.tw->preferences().SetInt("Ticket", 9);
    f.AddKind("Ticket", false);
    auto& display = f.AddCounter<TicketDisplay>("Ticket", {600.0F, 2300.0F}, "OnTicketChanged");
    engine::SceneObject& graphics = f.tw->CreateObject("TicketGraphics");
    graphics.SetActive(false);
    display.graphics = &graphics;
    f.tw.Step();
    EXPECT_TRUE(graphics.activeSelf());
    MoneyPopper::Spawn("Ticket", WithoutDelay(1, 3.0F));
    f.tw.StepSeconds(1.1);
    EXPECT_EQ(f.tw->preferences().GetInt("Ticket"), 3);
    // Writing the preference alone sends no event, so the event is triggered by hand to make the
    // display read the new count.
    f.tw->preferences().SetInt("Ticket", 0);
    EventManager::TriggerEvent("OnTicketChanged", 0.0F);
    EXPECT_FALSE(graphics.activeSelf());
    EXPECT_EQ(display.valueField->text, "");
}

// With thresholds 0, 5 and 12, three stars read "3 / 5" at level 1. Three more make 6, which is
// level 2: 6 - 5 = 1 star gained out of the 12 - 5 = 7 that level needs.
TEST(StarDisplay, ShowsTheProgressInsideTheStarLevelAndTheLevel) {
    PopperFixture f;
    StarSystem* stars = StarSystem::Instance();
    stars->levelStarCounts = {0, 5, 12};
    auto& display = f.AddCounter<StarDisplay>("Star", {200.0F, 2300.0F}, "OnStarChanged");
    engine::SceneObject& level = f.tw->CreateObject("Level");
    display.levelField = level.AddComponent<engine::Text>();
    // The level field was assigned after AddCounter had already activated the display, so it is
    // this star change that fills it.
    stars->AddStar(3);
    EXPECT_EQ(display.valueField->text, "3 / 5");
    EXPECT_EQ(display.levelField->text, "1\n<size=25>lvl</size>");
    PopSettings star = WithoutDelay(1, 1.0F);
    star.scatterRange = 150.0F;
    for (int i = 0; i < 3; ++i) {
        MoneyPopper::Spawn("Star", star);
    }
    f.tw.StepSeconds(1.1);
    EXPECT_EQ(stars->GetStar(), 6);
    EXPECT_EQ(display.valueField->text, "1 / 7");
    EXPECT_EQ(display.levelField->text, "2\n<size=25>lvl</size>");
}

// With thresholds 0, 100, 250 and 500, 130 experience is level 2 and shows 130 - 100 = 30 out of
// 250 - 100 = 150. At 260 the level is 3, with 10 out of 250.
TEST(ExperienceDisplay, ShowsLevelProgressAndBarAndAnnouncesANewLevel) {
    std::vector<int> levels;
    TestWorld tw;
    engine::SceneObject& listener = tw->CreateObject("Listener");
    EventManager::StartListening(
        "OnLevelChanged",
        engine::Listener<int>::Function([&levels](int level) { levels.push_back(level); }, &listener));
    SaveData::SetExperience(130);
    auto& display = Counter<ExperienceDisplay>(tw, "Experience");
    display.eventKeyToListen = "OnExperienceChanged";
    display.levelExpList = {0, 100, 250, 500};
    engine::SceneObject& level = tw->CreateObject("Level");
    display.levelText = level.AddComponent<engine::Text>();
    engine::SceneObject& bar = tw->CreateObject("Bar");
    display.slider = bar.AddComponent<engine::Slider>();
    display.sceneObject().SetActive(true);
    tw.Step();
    EXPECT_EQ(display.levelText->text, "2");
    EXPECT_EQ(display.valueField->text, "30/150");
    EXPECT_FLOAT_EQ(display.slider->maxValue(), 150.0F);
    EXPECT_FLOAT_EQ(display.slider->value(), 30.0F);
    // The first drawing sets the level without announcing it; only a later change of level is an
    // event.
    EXPECT_TRUE(levels.empty());
    SaveData::SetExperience(260);
    EXPECT_EQ(display.levelText->text, "3");
    EXPECT_EQ(display.valueField->text, "10/250");
    EXPECT_EQ(levels, (std::vector<int>{3}));
    // More experience inside the same level must not announce that level again.
    SaveData::SetExperience(270);
    EXPECT_EQ(levels, (std::vector<int>{3}));
    // The level is the number of thresholds reached: none for -1, all four for exactly 500.
    EXPECT_EQ(display.CalculateLevel(-1), 0);
    EXPECT_EQ(display.CalculateLevel(500), 4);
}

// At 900 both thresholds are passed and level 2 has no next one to measure against, so the
// progress text is left as it was.
TEST(ExperienceDisplay, PastTheLastThresholdOnlyTheLevelIsShown) {
    TestWorld tw;
    SaveData::SetExperience(900);
    auto& display = Counter<ExperienceDisplay>(tw, "Experience");
    display.levelExpList = {0, 100};
    engine::SceneObject& level = tw->CreateObject("Level");
    display.levelText = level.AddComponent<engine::Text>();
    display.valueField->text = "untouched";
    display.sceneObject().SetActive(true);
    tw.Step();
    EXPECT_EQ(display.levelText->text, "2");
    EXPECT_EQ(display.valueField->text, "untouched");
}

// The rate comes with the event itself and is drawn as "$12.3K/s" for 12345. Once disabled, the
// display ignores the next event and keeps its old text.
TEST(MoneyPerSecondDisplay, ShowsTheRateWhileEnabled) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Rate");
    auto* display = object.AddComponent<MoneyPerSecondDisplay>();
    display->textField = object.AddComponent<engine::Text>();
    EventManager::TriggerEvent("OnMoneyPerSecondChanged", 12345.0F);
    EXPECT_EQ(display->textField->text, "$12.3K/s");
    display->SetEnabled(false);
    EventManager::TriggerEvent("OnMoneyPerSecondChanged", 5.0F);
    EXPECT_EQ(display->textField->text, "$12.3K/s");
}

} // namespace
