/*
 * Tests the upgrade panel, its hold-to-buy button, the star listener and the two warning icons
 * against the reference station from EconomyRig. PanelRig connects station, panel and button the
 * way a scene would, and most tests then change the money or the level and read the labels, the
 * bar or the sprites. Many checks follow directly after SetMoney or AddLevel without a frame in
 * between, so they also demand that the UI reacts to the change itself and not on the next update.
 * Tests of animations and holding step the simulated clock instead. Prices follow the reference
 * economy and round up: 12, 15, 18.
 */
#include "economy/panel/ButtonHandlerWorkstation.h"
#include "economy/panel/ButtonHeld.h"
#include "economy/panel/ClickyButtonAnimation.h"
#include "economy/panel/WarnIcon.h"
#include "economy/panel/WorkstationLevelListener.h"
#include "economy/panel/WorkstationUpgradePanelUI.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stations/WorkstationSaver.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "tests/economy/EconomyRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using economytest::BuildStation;
using economytest::FillReferenceEconomy;
using economytest::StationRig;
using testsupport::TestWorld;

// Creates the child in the current world, so a TestWorld must exist before this is called.
template <class T>
T* AddChild(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = engine::World::Current().CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child.AddComponent<T>();
}

// The reference station with its panel (two stars, a bar, four labels) and its upgrade button.
struct PanelRig {
    // config and product are declared before the world because the station points to them: members
    // are destroyed in reverse order, so the world goes first.
    LevelMultiplierConfig config;
    Product product;
    TestWorld tw;
    StationRig rig;
    WorkstationUpgradePanelUI* panel = nullptr;
    engine::SceneObject* root = nullptr;
    engine::Slider* bar = nullptr;
    std::vector<engine::Image*> stars;
    ButtonHandlerWorkstation* handler = nullptr;
    engine::Button* button = nullptr;
    ButtonHeld* held = nullptr;
    ClickyButtonAnimation* look = nullptr;
    engine::Text* cost = nullptr;

    // The order matters: panel and button both refer to rig.station, so the station is built
    // first. The closing step runs the first frame before a test looks at anything.
    explicit PanelRig(float productionTime = 2.5F) {
        FillReferenceEconomy(config);
        product.productName = "Boarding pass";
        product.productionTime = productionTime;
        rig = BuildStation(tw.world(), config, &product);
        BuildPanel();
        BuildButton();
        tw.Step();
    }

    void BuildPanel() {
        engine::SceneObject& object = tw->CreateObject("Panel");
        object.SetTag("Panel");
        // Inactive until all fields are set, so that the panel does not start up with empty
        // references. BuildButton does the same.
        object.SetActive(false);
        // No line here assigns the panel's canvasGroup, yet a test reads it through the panel; the
        // component finds it on its own object, so it has to be added.
        object.AddComponent<engine::CanvasGroup>();
        root = &tw->CreateObject("Root");
        root->transform().SetParent(&object.transform(), false);
        // The content starts hidden, as a panel does before its station is tapped.
        root->SetActive(false);
        panel = object.AddComponent<WorkstationUpgradePanelUI>();
        panel->panel = root;
        panel->workstation = rig.station;
        panel->levelTMP = AddChild<engine::Text>(*root, "Level");
        panel->productTypeTMP = AddChild<engine::Text>(*root, "Product");
        panel->profitTMP = AddChild<engine::Text>(*root, "Profit");
        panel->timeTMP = AddChild<engine::Text>(*root, "Time");
        bar = AddChild<engine::Slider>(*root, "Bar");
        panel->upgradeBarSlider = bar;
        for (const char* name : {"Star0", "Star1"}) {
            // The same image goes into both lists in the same order, so stars[0] in a test is the
            // panel's first star.
            stars.push_back(AddChild<engine::Image>(*root, name));
            panel->stars.emplace_back(stars.back());
        }
        panel->starFillColor = engine::Color{1.0F, 0.8F, 0.0F, 1.0F};
        // The link runs both ways: the panel reads its station, and the station opens this panel
        // when it is tapped.
        rig.station->currentPanel = panel;
        object.SetActive(true);
    }

    void BuildButton() {
        engine::SceneObject& object = tw->CreateObject("UpgradeButton");
        object.SetActive(false);
        auto* image = object.AddComponent<engine::Image>();
        button = object.AddComponent<engine::Button>();
        held = object.AddComponent<ButtonHeld>();
        look = object.AddComponent<ClickyButtonAnimation>();
        look->_button = button;
        look->_img = image;
        look->_default = "button_up";
        look->_pressed = "button_down";
        cost = AddChild<engine::Text>(object, "Cost");
        // The price label is the content that moves with the button: to y = -8 while pressed and
        // back to 0 on release.
        look->_buttonContentTransform = &cost->sceneObject();
        look->_buttonContentTargetPosY = -8.0F;
        handler = object.AddComponent<ButtonHandlerWorkstation>();
        handler->normalButton = button;
        handler->normalIndicator = &tw->CreateObject("MaxIndicator");
        // Hidden at first; it appears when the station reaches its highest level.
        handler->normalIndicator->SetActive(false);
        handler->workstation = rig.station;
        handler->costTMP = cost;
        handler->buttonHeld = held;
        handler->clickyButtonAnimation = look;
        object.SetActive(true);
    }

    // Takes a pointer to one of the panel's label fields, so a test names the field it reads and
    // PanelRig needs no copy of every label.
    engine::Text& Label(engine::Ref<engine::Text> WorkstationUpgradePanelUI::*field) const {
        return *(panel->*field).Get();
    }
};

TEST(UpgradePanel, ShowsTheStationsNumbers) {
    PanelRig p;
    EXPECT_EQ(p.Label(&WorkstationUpgradePanelUI::levelTMP).text, "Level 1");
    EXPECT_EQ(p.Label(&WorkstationUpgradePanelUI::productTypeTMP).text, "Boarding pass");
    // The profit at level 1 is 2 x 1.1 = 2.2, which is rounded up to 3.
    EXPECT_EQ(p.Label(&WorkstationUpgradePanelUI::profitTMP).text, "+3");
    EXPECT_EQ(p.Label(&WorkstationUpgradePanelUI::timeTMP).text, "2.5s");
    SaveData::SetMoney(100.0F);
    p.rig.station->AddLevel(false);
    EXPECT_EQ(p.Label(&WorkstationUpgradePanelUI::levelTMP).text, "Level 2");
}

// Each parameter pairs a production time in seconds with the text the label must show for it.
class ProductionTimeLabel : public ::testing::TestWithParam<std::pair<float, const char*>> {};

TEST_P(ProductionTimeLabel, DropsTrailingAndLeadingZeros) {
    PanelRig p(GetParam().first);
    EXPECT_EQ(p.Label(&WorkstationUpgradePanelUI::timeTMP).text, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Times, ProductionTimeLabel,
                         ::testing::Values(std::pair{2.5F, "2.5s"}, std::pair{3.0F, "3s"},
                                           std::pair{0.4F, ".4s"}, std::pair{12.25F, "12.3s"}));

TEST(UpgradePanel, TheBarRunsTowardsTheNextStar) {
    PanelRig p;
    EXPECT_EQ(p.bar->minValue(), 0.0F);
    EXPECT_EQ(p.bar->maxValue(), 10.0F);
    EXPECT_EQ(p.bar->value(), 1.0F);
    SaveData::SetMoney(1'000'000.0F);
    // Nine steps lead from level 1 to level 10, where the first range ends. The bar then starts
    // over with 10 to 20 and stands at its left end.
    for (int i = 0; i < 9; ++i) {
        p.rig.station->AddLevel(false);
    }
    EXPECT_EQ(p.bar->minValue(), 10.0F);
    EXPECT_EQ(p.bar->maxValue(), 20.0F);
    EXPECT_EQ(p.bar->value(), 10.0F);
    EXPECT_EQ(p.stars[0]->color, p.panel->starFillColor);
    EXPECT_EQ(p.stars[1]->color, engine::Color::White());
    // Ten more steps reach level 20, the last level of the two ranges, so there is no further
    // range to move on to.
    for (int i = 0; i < 10; ++i) {
        p.rig.station->AddLevel(false);
    }
    EXPECT_EQ(p.bar->maxValue(), 20.0F) << "at the maximum the bar keeps its last range";
    EXPECT_EQ(p.bar->value(), 20.0F);
    EXPECT_EQ(p.stars[1]->color, p.panel->starFillColor);
}

TEST(UpgradePanel, TappingTheStationTogglesThePanelAndHidesTheVaultWhileOpen) {
    PanelRig p;
    p.rig.station->ClickWorkstation();
    EXPECT_TRUE(p.panel->isActive);
    EXPECT_TRUE(p.root->activeSelf());
    // The opening animation starts at 0.7 in the same call and must have reached full size 0.25
    // seconds later.
    EXPECT_FLOAT_EQ(p.root->transform().localScale().x, 0.7F);
    p.tw.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(p.root->transform().localScale().x, 1.0F);
    EXPECT_FLOAT_EQ(p.panel->canvasGroup->alpha, 1.0F);
    EXPECT_FLOAT_EQ(p.rig.vault->transform().localScale().x, 0.0F);

    p.rig.station->ClickWorkstation();
    // isActive changes at once, while the root object stays active until the shrinking is over.
    // Code that needs to know whether the panel is open must not go by the root.
    EXPECT_FALSE(p.panel->isActive);
    EXPECT_TRUE(p.root->activeSelf()) << "it shrinks first";
    p.tw.StepSeconds(0.25);
    EXPECT_FALSE(p.root->activeSelf());
    EXPECT_FLOAT_EQ(p.rig.vault->transform().localScale().x, 1.0F);
}

TEST(UpgradePanel, ShowingDuringTheHideCancelsIt) {
    PanelRig p;
    p.rig.station->ForceOpenPanel();
    p.tw.StepSeconds(0.25);
    p.panel->HidePanel();
    // Three frames put the hide in the middle of its animation, which the toggle test shows to be
    // over within 0.25 seconds.
    p.tw.Step(3);
    p.panel->ShowPanel();
    // Waits longer than a whole hide takes, so a hide that had not been cancelled would have
    // switched the root off by now.
    p.tw.StepSeconds(0.5);
    EXPECT_TRUE(p.root->activeSelf());
    EXPECT_FLOAT_EQ(p.root->transform().localScale().x, 1.0F);
}

TEST(UpgradeButton, ShowsThePriceAndFollowsTheMoney) {
    PanelRig p;
    EXPECT_EQ(p.cost->text, "<sprite index=0>12");
    SaveData::SetMoney(11.0F);
    EXPECT_FALSE(p.button->interactable);
    // Having exactly the price is enough; one less, as above, is not.
    SaveData::SetMoney(12.0F);
    EXPECT_TRUE(p.button->interactable);
    // Spends the 12 and raises the price to 12 x 1.2 = 14.4, rounded up to 15, so the button goes
    // dark again.
    p.handler->Upgrade();
    EXPECT_EQ(p.cost->text, "<sprite index=0>15");
    EXPECT_FALSE(p.button->interactable);
}

// The button must judge again when the price changes, not only when the balance does: 13 covers
// the old price of 12 but not 20, and then covers 10.
TEST(UpgradeButton, ACostChangedWithoutAMoneyChangeIsJudgedAtOnce) {
    PanelRig p;
    SaveData::SetMoney(13.0F);
    ASSERT_TRUE(p.button->interactable);
    // As when a saved station's level is restored after the button first looked at the price.
    p.rig.station->SetCurrentCost(20.0F);
    EXPECT_EQ(p.cost->text, "<sprite index=0>20");
    EXPECT_FALSE(p.button->interactable);
    p.rig.station->SetCurrentCost(10.0F);
    EXPECT_TRUE(p.button->interactable);
}

TEST(UpgradeButton, HoldingBuysAfterSixTenthsAndThenEverySeventyFiveMilliseconds) {
    PanelRig p;
    // Far more than the purchases of one second can cost, so the hold is limited by time alone.
    SaveData::SetMoney(1'000'000.0F);
    p.handler->OnNormalButtonDown();
    EXPECT_EQ(p.look->_img->sprite, "button_down");
    EXPECT_FLOAT_EQ(p.cost->transform().localPosition().y, -8.0F);
    std::vector<double> boughtAt;
    const double pressedAt = p.tw->time().time();
    int level = p.rig.station->currentLevel();
    while (p.tw->time().time() - pressedAt < 1.0) {
        p.tw.Step();
        // Notes the time whenever the level differs from the frame before, which gives the moments
        // of purchase to within one frame.
        if (p.rig.station->currentLevel() != level) {
            level = p.rig.station->currentLevel();
            boughtAt.push_back(p.tw->time().time() - pressedAt);
        }
    }
    // The loop below needs two purchases to have a gap to measure.
    ASSERT_GE(boughtAt.size(), 2U);
    EXPECT_GE(boughtAt.front(), 0.6 - 1e-6);
    // A purchase can only happen on a frame, so it may come up to one frame of 1/60 second late.
    // The 1e-6 absorbs rounding in the clock.
    EXPECT_LT(boughtAt.front(), 0.6 + 1.0 / 60.0 + 1e-6);
    for (std::size_t i = 1; i < boughtAt.size(); ++i) {
        // 0.075 seconds is 4.5 frames at 60 per second, so a real gap falls on a whole number of
        // frames and can't match it exactly.
        EXPECT_GE(boughtAt[i] - boughtAt[i - 1], 0.075 - 1e-6);
        EXPECT_LT(boughtAt[i] - boughtAt[i - 1], 0.075 + 1.0 / 60.0 + 1e-6);
    }
    p.handler->OnNormalButtonUp();
    EXPECT_FALSE(p.held->isButtonHeld);
    EXPECT_EQ(p.look->_img->sprite, "button_up");
}

TEST(UpgradeButton, WhenTheMoneyRunsOutTheNextTickReleasesTheButton) {
    PanelRig p;
    // Exactly the first three prices, 45 in all, which leads from level 1 to level 4 with nothing
    // left.
    SaveData::SetMoney(12.0F + 15.0F + 18.0F);
    p.handler->OnNormalButtonDown();
    p.tw.StepSeconds(2.0);
    EXPECT_EQ(p.rig.station->currentLevel(), 4);
    EXPECT_EQ(SaveData::Money(), 0.0F);
    // No pointer-up was sent: the tick that could not pay for the next level released the button
    // and restored its look.
    EXPECT_FALSE(p.held->isButtonHeld);
    EXPECT_EQ(p.look->_img->sprite, "button_up");
    EXPECT_FLOAT_EQ(p.cost->transform().localPosition().y, 0.0F);
}

TEST(UpgradeButton, AMaxedStationsButtonReadsMaxAndIgnoresPresses) {
    PanelRig p;
    SaveData::SetMoney(1'000'000.0F);
    // Nineteen purchases take the station from level 1 to 20, its maximum.
    for (int i = 0; i < 19; ++i) {
        p.handler->Upgrade();
    }
    ASSERT_TRUE(p.rig.station->isWorkStationMaxed);
    EXPECT_EQ(p.cost->text, "Max");
    EXPECT_FALSE(p.button->interactable);
    EXPECT_TRUE(p.handler->normalIndicator->activeSelf());
    // A change of money normally makes the button judge the price again; at the maximum it must
    // stay off however much there is.
    SaveData::SetMoney(2'000'000.0F);
    EXPECT_FALSE(p.button->interactable);
    p.handler->OnNormalButtonDown();
    EXPECT_FALSE(p.held->isButtonHeld);
    EXPECT_EQ(p.look->_img->sprite, "");
}

class ListenerJournal : public engine::Component {
public:
    // Keeps the order of the calls and any repeats, so a test can tell an entry that fired twice
    // from one that fired once.
    std::vector<int> fired;
    void Fired(int level) { fired.push_back(level); }
};

TEST(WorkstationLevelListener, ASavedStationsStarsFireEachEntryOnceInListOrder) {
    LevelMultiplierConfig config;
    FillReferenceEconomy(config);
    // A third range of ten levels, so that the saved level 30 with three stars exists for this
    // station.
    config.AddLevelRange();
    TestWorld tw;
    StationRig rig = BuildStation(tw.world(), config);
    auto* journal = tw->CreateObject("Journal").AddComponent<ListenerJournal>();
    engine::SceneObject& object = tw->CreateObject("Listener");
    // Inactive while the entries are added, so the listener has its complete list when it starts.
    object.SetActive(false);
    auto* listener = object.AddComponent<WorkstationLevelListener>();
    listener->workstation = rig.station;
    std::vector<engine::SceneObject*> shown;
    for (const int level : {1, 2, 3}) {
        shown.push_back(&tw->CreateObject("Shown" + std::to_string(level)));
        shown.back()->SetActive(false);
        LevelUpObjects entry;
        entry.level = level;
        entry.objectsToActivate.emplace_back(shown.back());
        // Captures the pointer and the level by value, because the loop variable is gone by the
        // time the entry fires.
        entry.OnActivate.AddListener(
            engine::Listener<>::Function([journal, level] { journal->Fired(level); }));
        listener->levelUpObjects.push_back(std::move(entry));
    }
    object.SetActive(true);
    auto* saver = rig.station->sceneObject().AddComponent<WorkstationSaver>();
    saver->workstation = rig.station;
    // The save jumps straight to three stars, so the listener has to catch up on the entries for 1
    // and 2 as well, in order.
    saver->OnLoad(R"({"currentLevel":30,"star":3,"isUnlocked":false,"isWorkStationMaxed":true})");
    EXPECT_EQ(journal->fired, (std::vector<int>{1, 2, 3}));
    tw.Step();
    EXPECT_EQ(journal->fired, (std::vector<int>{1, 2, 3})) << "the first-frame call finds nothing new";
    EXPECT_EQ(listener->currentLevel, 3);
    for (const engine::SceneObject* object : shown) {
        EXPECT_TRUE(object->activeSelf());
    }
    // Going down to one star fires nothing but does lower currentLevel. That is why the step up to
    // 2 fires entry 2 a second time, and entry 3 stays quiet.
    rig.station->SetStar(1);
    EXPECT_EQ(listener->currentLevel, 1);
    rig.station->SetStar(2);
    EXPECT_EQ(journal->fired, (std::vector<int>{1, 2, 3, 2}));
}

TEST(WorkstationWarnIcon, LightsWhileTheNextLevelIsAffordableAndTheStationNotMaxed) {
    PanelRig p;
    engine::SceneObject& object = p.tw->CreateObject("Warn");
    object.SetActive(false);
    auto* group = object.AddComponent<engine::CanvasGroup>();
    auto* icon = object.AddComponent<WorkstationWarnIcon>();
    icon->canvasGroup = group;
    icon->workstation = p.rig.station;
    object.SetActive(true);
    SaveData::SetMoney(0.0F);
    p.tw.Step();
    EXPECT_EQ(group->alpha, 0.0F);
    SaveData::SetMoney(12.0F);
    // No frame is stepped after the money changes, so the icon must react to the change itself.
    EXPECT_EQ(group->alpha, 1.0F);
    // At level 2 the price is 15, which 12 does not cover, so the icon goes dark.
    p.rig.station->AddLevel(false);
    EXPECT_EQ(group->alpha, 0.0F);
    SaveData::SetMoney(1'000'000.0F);
    // Eighteen more levels after the one above make 20, the maximum. The money would still be
    // plentiful, so only the maxed state can keep the icon dark.
    for (int i = 0; i < 18; ++i) {
        p.rig.station->AddLevel(false);
    }
    EXPECT_TRUE(p.rig.station->isWorkStationMaxed);
    EXPECT_EQ(group->alpha, 0.0F);
}

TEST(SideUpgradeWarnIcon, StaysDarkWhileTheOnlyAffordableUpgradeNeedsALockedStation) {
    LevelMultiplierConfig config;
    FillReferenceEconomy(config);
    TestWorld tw;
    StationRig locked = BuildStation(tw.world(), config);
    // An inactive station object is what counts as locked here.
    locked.station->sceneObject().SetActive(false);
    SideUpgradeSystem* system = SideUpgradeSystem::Instance();
    SideUpgrade cheap;
    cheap.upgradeName = "Faster desks";
    cheap.upgradePrice = 50.0F;
    cheap.neededWorkstation = locked.station;
    SideUpgrade dear;
    dear.upgradeName = "Bigger vault";
    dear.upgradePrice = 500.0F;
    // cheap goes in first, and the test later marks sideUpgrades[0] as purchased, so this order
    // has to stay.
    system->sideUpgrades.push_back(std::move(cheap));
    system->sideUpgrades.push_back(std::move(dear));

    engine::SceneObject& object = tw->CreateObject("Warn");
    object.SetActive(false);
    auto* group = object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<SideUpgradeWarnIcon>()->canvasGroup = group;
    object.SetActive(true);
    SaveData::SetMoney(100.0F);
    // 100 would pay for the upgrade at 50, but its station is locked, and the other one costs 500.
    EXPECT_EQ(group->alpha, 0.0F);
    locked.station->sceneObject().SetActive(true);
    // Sets the same amount again on purpose: the icon looks at the upgrades when the money is set,
    // and activating the station is not relied on to trigger that.
    SaveData::SetMoney(100.0F);
    EXPECT_EQ(group->alpha, 1.0F);
    // With the cheap upgrade bought, only the one at 500 is left, so the icon stays dark at 499
    // and lights at exactly 500.
    system->sideUpgrades[0].isPurchased = true;
    SaveData::SetMoney(499.0F);
    EXPECT_EQ(group->alpha, 0.0F);
    SaveData::SetMoney(500.0F);
    EXPECT_EQ(group->alpha, 1.0F);
}

} // namespace
