/*
 * Checks buying from an ordered list in which only the entry at the stored index can be bought,
 * along with the purchaser panels and construction areas that hang on it. Shop stores an index,
 * fills a PurchaseSystem and activates it, counting how often each entry is completed or
 * reapplied. Tests then drive Purchase directly, through a Purchaser's click, or through
 * persistent calls that unlock an area. Money and the index live in saved data, so each test sets
 * them up in a TestWorld of its own.
 */
#include "economy/rewards/PurchaseSystem.h"
#include "economy/rewards/ConstructionArea.h"
#include "economy/rewards/Purchaser.h"
#include "engine/core/Log.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "tests/economy/tasks/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// A PurchaseSystem with one entry per price and a pair of counters for each. The listeners capture
// this, so a Shop must stay at its address for as long as the system can fire them.
struct Shop {
    Shop(TestWorld& tw, const std::vector<int>& prices, int storedIndex) {
        // The index is stored before activation, because that is when the system reads it and
        // reapplies the earlier entries.
        tw->preferences().SetInt("currentPurchaseIndex", storedIndex);
        engine::SceneObject& holder = tw->CreateObject("Purchases");
        holder.SetActive(false);
        system = holder.AddComponent<PurchaseSystem>();
        // Both counters get their full size before activation: OnAlreadyPurchased fires during it,
        // and its listener writes to reapplied[i].
        completed.assign(prices.size(), 0);
        reapplied.assign(prices.size(), 0);
        for (std::size_t i = 0; i < prices.size(); ++i) {
            Purchasable purchasable;
            purchasable.price = prices[i];
            purchasable.OnPurchaseCompleted.AddListener(
                engine::Listener<>::Function([this, i] { ++completed[i]; }));
            purchasable.OnAlreadyPurchased.AddListener(
                engine::Listener<>::Function([this, i] { ++reapplied[i]; }));
            system->purchasables.push_back(purchasable);
        }
        holder.SetActive(true);
    }
    PurchaseSystem* system = nullptr;
    std::vector<int> completed;
    std::vector<int> reapplied;
};

// Each row starts from a stored index and a balance, then tries one entry. With index 1 and 10000
// money, entry 1 costs 500 and leaves 9500 and index 2, while entries 0 and 2 are refused although
// the money would cover them.
TEST(PurchaseSystem, PurchasesGoStrictlyInOrderAndOnlyWithEnoughMoney) {
    struct Case {
        const char* name;
        std::vector<int> prices;
        int storedIndex;
        float money;
        int bought;
        bool succeeds;
        float moneyAfter;
        int indexAfter;
    };
    const std::vector<Case> cases = {
        {"the first one again fails", {100, 500, 2000}, 1, 10000.0F, 0, false, 10000.0F, 1},
        {"skipping ahead fails", {100, 500, 2000}, 1, 10000.0F, 2, false, 10000.0F, 1},
        {"the next one takes its price", {100, 500, 2000}, 1, 10000.0F, 1, true, 9500.0F, 2},
        {"one short of the price fails", {100, 500, 2000}, 1, 499.0F, 1, false, 499.0F, 1},
        {"exactly the price succeeds", {100, 500, 2000}, 1, 500.0F, 1, true, 0.0F, 2},
        {"a free purchase needs no money", {0, 500}, 0, 0.0F, 0, true, 0.0F, 1},
        {"the last one completes the list", {100, 500, 2000}, 2, 2000.0F, 2, true, 0.0F, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Shop shop(tw, c.prices, c.storedIndex);
        SaveData::SetMoney(c.money);
        const bool result =
            shop.system->Purchase(shop.system->purchasables[static_cast<std::size_t>(c.bought)]);
        EXPECT_EQ(result, c.succeeds);
        EXPECT_FLOAT_EQ(SaveData::Money(), c.moneyAfter);
        EXPECT_EQ(shop.system->currentPurchaseIndex, c.indexAfter);
        // The stored index has to agree with the one in memory after refusals as well, otherwise a
        // restart would resume at the wrong entry.
        EXPECT_EQ(tw->preferences().GetInt("currentPurchaseIndex"), c.indexAfter);
        EXPECT_EQ(shop.completed[static_cast<std::size_t>(c.bought)], c.succeeds ? 1 : 0);
    }
}

// Index 2 means that entries 0 and 1 are already bought, so their OnAlreadyPurchased runs once
// while Shop is being built. Entry 2 then fails at 50 and succeeds at 5000, since it costs 2000.
// That moves the index to 3, one past the end, where Purchase returns false and GetPurchasable
// returns null.
TEST(PurchaseSystem, EarlierPurchasesAreReappliedWhenTheSystemIsCreated) {
    // The capture starts before the shop exists, because the line it looks for is logged while the
    // system is being activated.
    engine::LogCapture log;
    TestWorld tw;
    Shop shop(tw, {100, 500, 2000}, 2);
    EXPECT_EQ(shop.reapplied, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(log.Count("currentPurchaseIndex: 2"), 1U);
    SaveData::SetMoney(50.0F);
    EXPECT_FALSE(shop.system->Purchase());
    SaveData::SetMoney(5000.0F);
    EXPECT_TRUE(shop.system->Purchase());
    EXPECT_EQ(shop.completed, (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(shop.system->Purchase()) << "nothing is left to buy";
    EXPECT_EQ(shop.system->GetPurchasable(3), nullptr);
}

// Runs two worlds one after the other on the same save directory. The first pays 300 out of 1000;
// the second must come up with index 1, 700 money and the building standing, without buying again.
TEST(PurchaseSystem, ThePositionSurvivesARestartAndRebuildsTheBoughtAreas) {
    testsupport::TempDir saves;
    testsupport::TestWorldOptions options;
    options.saveDir = saves.path();
    // Both worlds are built by the same steps, so any difference in the second one comes from the
    // saved state alone.
    const auto build = [](TestWorld& tw) {
        engine::SceneObject& building = tw->CreateObject("Terminal");
        building.SetActive(false);
        engine::SceneObject& plot = tw->CreateObject("TerminalPlot");
        auto* area = plot.AddComponent<ConstructionArea>();
        area->orjBuilding = &building;
        engine::SceneObject& holder = tw->CreateObject("Purchases");
        holder.SetActive(false);
        auto* system = holder.AddComponent<PurchaseSystem>();
        Purchasable terminal;
        terminal.price = 300;
        engine::PersistentCall unlock;
        unlock.target = &plot;
        unlock.componentType = "ConstructionArea";
        unlock.operation = "UnlockArea";
        terminal.OnPurchaseCompleted.persistentCalls.push_back(unlock);
        // push_back has copied the call, so the same object can be changed and reused without
        // altering the one already added.
        unlock.operation = "UnlockWithoutAnimation";
        terminal.OnAlreadyPurchased.persistentCalls.push_back(unlock);
        // The default entry behind the terminal keeps the list from being used up once the index
        // reaches 1.
        system->purchasables = {terminal, Purchasable{}};
        holder.SetActive(true);
        return system;
    };
    {
        // The inner scope destroys this world before the second one opens the same directory.
        TestWorld tw(options);
        PurchaseSystem* system = build(tw);
        SaveData::SetMoney(1000.0F);
        ASSERT_TRUE(system->Purchase());
        EXPECT_TRUE(tw->Find("Terminal"));
        EXPECT_FALSE(tw->Find("TerminalPlot"));
    }
    TestWorld tw(options);
    PurchaseSystem* system = build(tw);
    // No frame has been stepped in this world, so everything checked from here on was restored
    // during activation.
    EXPECT_EQ(system->currentPurchaseIndex, 1);
    EXPECT_TRUE(tw->Find("Terminal")) << "the bought building stands before the first frame";
    EXPECT_FALSE(tw->Find("TerminalPlot"));
    EXPECT_FLOAT_EQ(SaveData::Money(), 700.0F);
}

// A purchaser's index selects the price it shows, not the entry it buys. The stored index is 1, so
// clicking the purchaser labelled for entry 2 completes entry 1 and takes 500 of the 600. The next
// entry costs 25000, which the remaining 100 cannot pay, so the second click changes nothing and
// its panel stays open.
TEST(Purchaser, ShowsItsOwnPriceButBuysTheNextPurchaseInOrder) {
    TestWorld tw;
    Shop shop(tw, {0, 500, 25000, 9999}, 1);
    const auto makePurchaser = [&tw](const std::string& name, int index) {
        engine::SceneObject& object = tw->CreateObject(name);
        // The object stays inactive until its fields are set, because the label is written on
        // activation and read below without a step.
        object.SetActive(false);
        auto* purchaser = object.AddComponent<Purchaser>();
        purchaser->purchaseIndex = index;
        purchaser->panel = &object;
        purchaser->priceText = tasktest::Child(object, "Price").AddComponent<engine::Text>();
        object.SetActive(true);
        return purchaser;
    };
    // Zero is shown as Free and 25000 is shortened to 25K, while 9999 is still written out in
    // full.
    const std::vector<std::pair<int, std::string>> labels = {{0, "<sprite index=0> Free"},
                                                             {1, "<sprite index=0> 500"},
                                                             {2, "<sprite index=0> 25K"},
                                                             {3, "<sprite index=0> 9999"}};
    for (const auto& [index, label] : labels) {
        EXPECT_EQ(makePurchaser("Label" + std::to_string(index), index)->priceText->text, label);
    }
    Purchaser* third = makePurchaser("Third", 2);
    SaveData::SetMoney(600.0F);
    third->OnClick();
    EXPECT_EQ(shop.completed, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_FLOAT_EQ(SaveData::Money(), 100.0F);
    EXPECT_FALSE(third->sceneObject().activeSelf());
    Purchaser* fourth = makePurchaser("Fourth", 3);
    fourth->OnClick();
    EXPECT_TRUE(fourth->sceneObject().activeSelf()) << "a failed purchase keeps the panel";
}

// Goes through the two stages in order. AreaColorChange swaps the lock objects for the unlock
// objects and the lock label for the purchase panel; UnlockArea then replaces the plot with the
// building, fires OnUnlocked once and places an effect at the spot.
TEST(ConstructionArea, UnlockingTurnsThePlotIntoTheBuildingWithItsEffect) {
    TestWorld tw;
    engine::SceneObject& building = tw->CreateObject("Hangar");
    building.SetActive(false);
    engine::SceneObject& effect = tw->CreateObject("StarBurst");
    effect.SetActive(false);
    engine::SceneObject& spot = tw->CreateObject("EffectSpot");
    spot.transform().SetPosition({4.0F, 0.0F, -2.0F});
    engine::SceneObject& plot = tw->CreateObject("HangarPlot");
    engine::SceneObject& lockUI = tasktest::Child(plot, "LockLabel");
    engine::SceneObject& purchaseUI = tw->CreateObject("BuyHangar");
    purchaseUI.SetActive(false);
    engine::SceneObject& fence = tw->CreateObject("Fence");
    engine::SceneObject& crane = tw->CreateObject("Crane");
    crane.SetActive(false);
    auto* area = plot.AddComponent<ConstructionArea>();
    area->orjBuilding = &building;
    area->StarFX = &effect;
    area->particleParent = &spot;
    area->lockUI = &lockUI;
    area->purchaseUI = &purchaseUI;
    area->lockObjects = {&fence};
    area->unlockObjects = {&crane};
    int unlocked = 0;
    area->OnUnlocked.AddListener(engine::Listener<>::Function([&unlocked] { ++unlocked; }));

    area->AreaColorChange();
    EXPECT_FALSE(fence.activeSelf());
    EXPECT_TRUE(crane.activeSelf());
    EXPECT_FALSE(lockUI.activeSelf());
    EXPECT_TRUE(purchaseUI.activeSelf());
    area->UnlockArea();
    EXPECT_TRUE(building.activeSelf());
    EXPECT_FALSE(plot.activeSelf());
    EXPECT_EQ(unlocked, 1);
    // The effect is a copy of the template, so it is found by a name that starts with the
    // template's name, with the template itself ruled out by address.
    std::vector<engine::SceneObject*> bursts;
    for (engine::SceneObject* object : tw->FindObjectsWithTag("Untagged")) {
        if (object->name().starts_with("StarBurst") && object != &effect) {
            bursts.push_back(object);
        }
    }
    ASSERT_EQ(bursts.size(), 1U);
    EXPECT_TRUE(bursts[0]->activeSelf());
    EXPECT_FLOAT_EQ(bursts[0]->transform().position().x, 4.0F);
    // Unlocking also animates the building's scale. The check waits until that is over, since the
    // scale differs from 1 only in between.
    tw.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(building.transform().localScale().x, 1.0F) << "the punch ends on the start scale";
}

} // namespace
