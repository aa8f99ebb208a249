/*
 * Builds the side upgrade menu in a test world and drives it the way a player would. Upgrades go
 * into the system's list first; the next world step makes the menu turn them into rows, and the
 * tests then read the rows' widgets, change the money or click. Money sits behind static SaveData
 * calls, outside the fixture, so a test whose outcome depends on it sets it after creating its
 * Menu. Money changes and clicks take effect inside the call, while building the rows needs a
 * step.
 */
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/SideUpgradeUI.h"
#include "economy/stars/SideUpgradesUI.h"
#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::TestWorld;

// The text object becomes a child of the row, and callers keep only its address in the row's
// widget fields.
engine::Text& Label(engine::SceneObject& row, const char* name) {
    engine::SceneObject& label = row.world().CreateObject(name);
    label.transform().SetParent(&row.transform());
    return *label.AddComponent<engine::Text>();
}

// A menu whose hidden row template has every widget, and a station that starts locked.
struct Menu {
    // Has to stay the first member: members are initialised in declaration order, and the
    // references below are created in this world.
    TestWorld tw;
    SideUpgradeSystem& system = *tw->CreateObject("SideUpgrades").AddComponent<SideUpgradeSystem>();
    engine::SceneObject& station = tw->CreateObject("Security Checkpoint");
    engine::SceneObject& menuObject = tw->CreateObject("UpgradeMenu");
    engine::SceneObject& list = tw->CreateObject("List");
    engine::SceneObject& rowObject = tw->CreateObject("Row");
    SideUpgradesUI* menu = nullptr;

    Menu() {
        // A station counts as locked while its object is inactive, so a test unlocks it with
        // SetActive(true).
        station.SetActive(false);
        station.AddComponent<Workstation>();
        list.transform().SetParent(&menuObject.transform());
        rowObject.transform().SetParent(&menuObject.transform());
        auto* row = rowObject.AddComponent<SideUpgradeUI>();
        row->upgradeName = &Label(rowObject, "Name");
        row->upgradeDescription = &Label(rowObject, "Description");
        row->upgradePrice = &Label(rowObject, "Price");
        engine::SceneObject& cover = tw->CreateObject("NoMoney");
        cover.transform().SetParent(&rowObject.transform());
        row->noMoneyButton = &cover;
        row->noMoneyText = &Label(cover, "NoMoneyText");
        engine::SceneObject& icon = tw->CreateObject("Icon");
        icon.transform().SetParent(&rowObject.transform());
        row->upgradeIcon = icon.AddComponent<engine::Image>();
        engine::SceneObject& button = tw->CreateObject("Buy");
        button.transform().SetParent(&rowObject.transform());
        row->purchaseButton = button.AddComponent<engine::Button>();
        // The template is hidden, yet rows for unpurchased upgrades must come out active, which
        // the first test checks.
        rowObject.SetActive(false);
        menu = menuObject.AddComponent<SideUpgradesUI>();
        // These two fields are set after the component was added. That is early enough because the
        // rows are built in the first step, which also lets a test clear the template again before
        // stepping.
        menu->templateObject = row;
        menu->parent = &list;
    }
    // The reference points into the system's list. The tests finish with it before adding another
    // entry, so none relies on it surviving the growth of the list.
    SideUpgrade& Add(const char* name, float price) {
        SideUpgrade& upgrade = system.sideUpgrades.emplace_back();
        upgrade.upgradeName = name;
        upgrade.description = std::string("About ") + name;
        upgrade.icon = std::string("icon-") + name;
        upgrade.upgradePrice = price;
        return upgrade;
    }
    // Works only after a step has built the rows and for an index that has one: GetElementAt gives
    // null for any other, and that is dereferenced here.
    SideUpgradeUI& Row(int index) { return *menu->GetElementAt(index); }
    static std::string Text(const engine::Ref<engine::Text>& label) { return label->text; }
};

TEST(SideUpgradeMenu, BuildsOneRowPerUpgradeUnderTheListAndHidesThePurchasedOnes) {
    Menu m;
    m.Add("Lounge", 100.0F);
    m.Add("Shops", 200.0F).isPurchased = true;
    m.Add("Valet", 300.0F);
    m.tw.Step();
    // An assertion, not an expectation, because Row would dereference null below if rows were
    // missing.
    ASSERT_EQ(m.menu->sideUpgradeUIs.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.Row(i).sideUpgradeIndex(), i);
        EXPECT_EQ(m.Row(i).transform().parent(), &m.list.transform());
    }
    EXPECT_TRUE(m.Row(0).sceneObject().activeSelf());
    // The purchased upgrade still gets a row, only a hidden one, so row positions keep matching
    // upgrade indexes.
    EXPECT_FALSE(m.Row(1).sceneObject().activeSelf());
    EXPECT_TRUE(m.Row(2).sceneObject().activeSelf());
    EXPECT_EQ(m.menu->GetElementAt(3), nullptr);
    EXPECT_EQ(m.menu->GetElementAt(-1), nullptr);
    // Later frames must not bring the hidden row back.
    m.tw.Step(10);
    EXPECT_FALSE(m.Row(1).sceneObject().activeSelf());
}

TEST(SideUpgradeMenu, ARowShowsItsUpgradeAndCoversTheButtonWhileItCannotBeBought) {
    struct Case {
        const char* name;
        float price;
        float money;
        bool needsStation;
        const char* priceText;
        bool covered;
        const char* note;
    };
    // Money equal to the price is enough: 15400 against 15400 leaves the button uncovered, 100
    // against 15400 covers it. A locked station covers it even with 1000 for a price of 10, and
    // its note replaces the price. At zero or below the price label reads FREE while the note
    // keeps the number. The note is compared in uncovered cases too, since it is written either
    // way.
    const Case cases[] = {
        {"affordable", 1500.0F, 2000.0F, false, "<sprite index=0> 1500", false, "<sprite index=0> 1500"},
        {"exactly affordable", 15400.0F, 15400.0F, false, "<sprite index=0> 15.4K", false,
         "<sprite index=0> 15.4K"},
        {"too dear", 15400.0F, 100.0F, false, "<sprite index=0> 15.4K", true, "<sprite index=0> 15.4K"},
        {"free", 0.0F, 0.0F, false, "<sprite index=0> FREE", false, "<sprite index=0> 0"},
        {"below zero", -5.0F, 0.0F, false, "<sprite index=0> FREE", false, "<sprite index=0> -5"},
        {"station locked", 10.0F, 1000.0F, true, "<sprite index=0> 10", true,
         "<margin-left=10><margin-right=10><color=white>Unlock Security Checkpoint first</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m;
        SaveData::SetMoney(c.money);
        SideUpgrade& upgrade = m.Add("Lounge", c.price);
        if (c.needsStation) {
            upgrade.neededWorkstation = m.station.GetComponent<Workstation>();
        }
        // Money and station are settled before this step, because it builds the row and fills its
        // texts.
        m.tw.Step();
        SideUpgradeUI& row = m.Row(0);
        EXPECT_EQ(Menu::Text(row.upgradeName), "Lounge");
        EXPECT_EQ(Menu::Text(row.upgradeDescription), "About Lounge");
        EXPECT_EQ(Menu::Text(row.upgradePrice), c.priceText);
        EXPECT_EQ(row.upgradeIcon->sprite, "icon-Lounge");
        EXPECT_EQ(row.noMoneyButton->activeSelf(), c.covered);
        EXPECT_EQ(Menu::Text(row.noMoneyText), c.note);
    }
}

TEST(SideUpgradeMenu, MoneyChangesMoveTheCoverButLeaveTheTexts) {
    Menu m;
    SaveData::SetMoney(50.0F);
    SideUpgrade& locked = m.Add("Valet", 10.0F);
    locked.neededWorkstation = m.station.GetComponent<Workstation>();
    m.Add("Lounge", 100.0F);
    m.tw.Step();
    SideUpgradeUI& lounge = m.Row(1);
    EXPECT_TRUE(lounge.noMoneyButton->activeSelf());
    SaveData::SetMoney(100.0F);
    // No step lies between the money change and this check, so the row has to react inside
    // SetMoney.
    EXPECT_FALSE(lounge.noMoneyButton->activeSelf());
    EXPECT_TRUE(m.Row(0).noMoneyButton->activeSelf());
    // The new state is checked after the next money change. 101 was never the obstacle for a price
    // of 10; the active station is what lifts the cover.
    m.station.SetActive(true);
    SaveData::SetMoney(101.0F);
    EXPECT_FALSE(m.Row(0).noMoneyButton->activeSelf());
    // Only Render writes the note: it still asks for the station.
    EXPECT_EQ(Menu::Text(m.Row(0).noMoneyText),
              "<margin-left=10><margin-right=10><color=white>Unlock Security Checkpoint first</color>");
    SaveData::SetMoney(99.0F);
    EXPECT_TRUE(lounge.noMoneyButton->activeSelf());
}

TEST(SideUpgradeMenu, ClickingARowBuysItAndHidesItOnlyWhenThePurchaseWent) {
    Menu m;
    SaveData::SetMoney(150.0F);
    m.Add("Lounge", 100.0F);
    m.Add("Shops", 100.0F);
    m.tw.Step();
    // The first purchase leaves 150 - 100 = 50, too little for the second at 100. That click must
    // leave the row visible, the flag unset and the 50 untouched.
    m.Row(0).OnClick();
    EXPECT_FALSE(m.Row(0).sceneObject().activeSelf());
    EXPECT_TRUE(m.system.IsPurchased(0));
    m.Row(1).OnClick();
    EXPECT_TRUE(m.Row(1).sceneObject().activeSelf());
    EXPECT_FALSE(m.system.IsPurchased(1));
    EXPECT_FLOAT_EQ(SaveData::Money(), 50.0F);
}

TEST(SideUpgradeMenu, AnUpgradeThatClosesTheMenuClosesIt) {
    Menu m;
    SaveData::SetMoney(100.0F);
    m.Add("Lounge", 100.0F).closeAfterPurchase = true;
    m.tw.Step();
    // Exactly the price is available, so the purchase succeeds, and the menu object is inactive
    // when the click returns, without a step.
    m.Row(0).OnClick();
    EXPECT_FALSE(m.menuObject.activeSelf());
}

TEST(SideUpgradeMenu, WithoutATemplateTheMenuStaysEmptyWithALoggedError) {
    engine::LogCapture log;
    Menu m;
    m.Add("Lounge", 100.0F);
    // Cleared before the first step, so the menu meets the missing template while building and
    // must log it instead of adding rows.
    m.menu->templateObject = nullptr;
    m.tw.Step();
    EXPECT_TRUE(m.menu->sideUpgradeUIs.empty());
    EXPECT_TRUE(log.Contains("SideUpgradesUI :: no row template"));
}

} // namespace
