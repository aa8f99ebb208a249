/*
 * Tests one-off upgrades through their whole life: buying, saving, restoring and loading the list
 * from CSV. Purchases and record details are tried on a system built in code, whose listeners
 * write a journal so that the order of events can be compared. Restarts use fixture scenes with
 * text labels that show which effect ran. Two worlds on one save directory stand for a restart,
 * and the first must save before it is dropped. Throughout, input that cannot be read has to leave
 * the existing list as it was.
 */
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/persist/SaveSlotStore.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// The slot of the system in the fixture scene: scene, object and component. It has to agree with
// them, or the broken record written under it would not be the one the scene reads.
constexpr const char* kSlotKey = "Upgrades/SideUpgrades:SideUpgradeSystem";

// Each variant is a content directory of its own, so two versions of the same scene can be opened
// on one save directory.
std::filesystem::path Fixture(const char* variant) {
    return testsupport::FixturesDir() / "stars" / variant;
}

testsupport::TestWorldOptions SceneOptions(const char* variant, const std::filesystem::path& saveDir) {
    testsupport::TestWorldOptions options;
    options.contentDir = Fixture(variant);
    options.saveDir = saveDir;
    return options;
}

// Dereferences without a check, so it may be called only after the Upgrades scene has been loaded.
SideUpgradeSystem& SceneSystem(TestWorld& tw) {
    return *tw->scenes().activeScene().FindByPath("SideUpgrades")->GetComponent<SideUpgradeSystem>();
}

std::string EffectText(TestWorld& tw, const std::string& name) {
    return tw->scenes().activeScene().FindByPath("Effects/" + name)->GetComponent<engine::Text>()->text;
}

// Flags in list order, so one comparison covers every upgrade, including those that should not
// have changed.
std::vector<bool> PurchasedFlags(const SideUpgradeSystem& system) {
    std::vector<bool> flags;
    for (const SideUpgrade& upgrade : system.sideUpgrades) {
        flags.push_back(upgrade.isPurchased);
    }
    return flags;
}

// A system in code whose upgrades journal their events.
struct CodeSystem {
    // Declared before the world and so destroyed after it. The listeners living in the world write
    // here through this object's address, which is also why a CodeSystem must stay where it was
    // made.
    std::vector<std::string> journal;
    TestWorld tw;
    // Initialised from tw, so it has to stay below it: members are set up in the order of their
    // declaration.
    SideUpgradeSystem& system = *tw->CreateObject("SideUpgrades").AddComponent<SideUpgradeSystem>();

    // Returns the new entry for further setup. Use it before the next Add, because a growing list
    // may move its elements and leave an older reference dangling.
    SideUpgrade& Add(std::string name, float price) {
        SideUpgrade& upgrade = system.sideUpgrades.emplace_back();
        upgrade.upgradeName = name;
        upgrade.upgradePrice = price;
        // The name is captured by copy, as the listener runs long after this call has returned.
        upgrade.onPurchase.AddListener(
            engine::Listener<>::Function([this, name] { journal.push_back("effect " + name); }));
        return upgrade;
    }
    // Kept apart from Add, so tests that look only at flags or saved text need no journal of the
    // system's own events.
    void Listen() {
        system.onClose.AddListener(engine::Listener<>::Function([this] { journal.push_back("close"); }));
        system.OnUpgradePurchased.AddListener(engine::Listener<int>::Function(
            [this](int index) { journal.push_back("bought " + std::to_string(index)); }));
    }
};

TEST(SideUpgradePurchase, NeedsTheMoneyAndTheStationAndChargesThePriceOnce) {
    struct Case {
        const char* name;
        float price;
        float money;
        bool stationLocked;
        bool alreadyPurchased;
        bool result;
        float moneyAfter;
    };
    // The table holds both sides of the price limit: 100 pays for 100, 99.5 does not. An upgrade
    // bought before answers true although 50 would not cover its price, and the money stays at 50.
    const Case cases[] = {
        {"exactly the price", 100.0F, 100.0F, false, false, true, 0.0F},
        {"more than the price", 100.0F, 250.0F, false, false, true, 150.0F},
        {"just short", 100.0F, 99.5F, false, false, false, 99.5F},
        {"free", 0.0F, 0.0F, false, false, true, 0.0F},
        {"station locked", 100.0F, 500.0F, true, false, false, 500.0F},
        {"bought before", 100.0F, 50.0F, false, true, true, 50.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeSystem f;
        f.Listen();
        engine::SceneObject& stationObject = f.tw->CreateObject("Security");
        // A station counts as locked when its object is inactive, so the locked case only switches
        // the object off.
        stationObject.SetActive(!c.stationLocked);
        SideUpgrade& upgrade = f.Add("Fast Lane", c.price);
        upgrade.neededWorkstation = stationObject.AddComponent<Workstation>();
        upgrade.isPurchased = c.alreadyPurchased;
        SaveData::SetMoney(c.money);
        EXPECT_EQ(f.system.PurchaseUpgrade(upgrade), c.result);
        EXPECT_FLOAT_EQ(SaveData::Money(), c.moneyAfter);
        // The flag equals the result in every row, including the one bought before, where both
        // were true from the start.
        EXPECT_EQ(upgrade.isPurchased, c.result);
        // Success alone does not mean a purchase: an upgrade that was already owned also returns
        // true, and then no event may fire.
        const bool boughtNow = c.result && !c.alreadyPurchased;
        // The system's event comes before the upgrade's own effect, and a refused purchase leaves
        // the journal empty.
        const std::vector<std::string> expected =
            boughtNow ? std::vector<std::string>{"bought 0", "effect Fast Lane"} : std::vector<std::string>{};
        EXPECT_EQ(f.journal, expected);
    }
}

TEST(SideUpgradePurchase, ReportsTheIndexOfTheUpgradeInTheList) {
    CodeSystem f;
    f.Listen();
    f.Add("First", 10.0F);
    f.Add("Second", 10.0F);
    // Only the reference from the last Add is used, since earlier ones may not survive the list
    // growing.
    SideUpgrade& third = f.Add("Third", 10.0F);
    SaveData::SetMoney(100.0F);
    EXPECT_TRUE(f.system.PurchaseUpgrade(third));
    // The index counts from zero, so the third upgrade reports 2.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"bought 2", "effect Third"}));
    EXPECT_TRUE(f.system.IsPurchased(2));
    EXPECT_FALSE(f.system.IsPurchased(0));
    // With three entries, 3 is the first index past the end. It and -1 must answer false and not
    // read outside the list.
    EXPECT_FALSE(f.system.IsPurchased(3));
    EXPECT_FALSE(f.system.IsPurchased(-1));
}

TEST(SideUpgradePurchase, ClosingFirstAppliesTheEffectHalfASecondLaterInRealTime) {
    CodeSystem f;
    f.Listen();
    SideUpgrade& upgrade = f.Add("Lounge", 10.0F);
    upgrade.closeAfterPurchase = true;
    SaveData::SetMoney(10.0F);
    // Game time stands still: the wait runs on real time all the same.
    f.tw->time().SetTimeScale(0.0F);
    // The purchase itself is complete at once and closes the menu. Only the effect waits.
    EXPECT_TRUE(f.system.PurchaseUpgrade(upgrade));
    EXPECT_EQ(f.journal, (std::vector<std::string>{"bought 0", "close"}));
    // At sixty steps a second, 29 steps are 0.483 seconds and the two below bring it to 0.517, so
    // the half second falls between the checks. The exact frame is left open, which keeps rounding
    // from deciding the test.
    f.tw.Step(29);
    EXPECT_EQ(f.journal.size(), 2U);
    f.tw.Step(2);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"bought 0", "close", "effect Lounge"}));
}

TEST(SideUpgradeSave, IsOneEntryPerUpgradeWithIndexNameAndFlagInThatOrder) {
    CodeSystem f;
    f.Add("Faster Check-in", 1.0F).isPurchased = true;
    // The quotes in the name must come out escaped, or the record would not be valid JSON.
    f.Add("Bigger \"Vault\"", 1.0F);
    // Compares the text itself and not the parsed values, so the order of the keys and the lack of
    // spaces are part of what is held fixed.
    EXPECT_EQ(f.system.OnSave(),
              "{\"sideUpgrades\":[{\"index\":0,\"upgradeName\":\"Faster Check-in\",\"isPurchased\":true},"
              "{\"index\":1,\"upgradeName\":\"Bigger \\\"Vault\\\"\",\"isPurchased\":false}]}");
    EXPECT_TRUE(f.system.OnSaveCondition());
}

TEST(SideUpgradeSave, AnEntryRestoresOnlyWherePositionAndNameBothMatch) {
    CodeSystem f;
    f.Add("Faster Check-in", 1.0F);
    f.Add("Huge Vault", 1.0F);
    // This one starts as purchased while its entry says false, which shows that a matching entry
    // can also clear a flag. Lounge has no matching entry and keeps its own.
    f.Add("Coffee Stand", 1.0F).isPurchased = true;
    f.Add("Lounge", 1.0F).isPurchased = true;
    f.system.OnLoad("{\"sideUpgrades\":["
                    "{\"index\":0,\"upgradeName\":\"Faster Check-in\",\"isPurchased\":true},"
                    "{\"index\":1,\"upgradeName\":\"Bigger Vault\",\"isPurchased\":true},"
                    "{\"index\":2,\"upgradeName\":\"Coffee Stand\",\"isPurchased\":false},"
                    "{\"index\":7,\"upgradeName\":\"Gone\",\"isPurchased\":true}]}");
    // Renamed: forgotten. No entry: the authored flag stays. Unknown entries: ignored.
    EXPECT_EQ(PurchasedFlags(f.system), (std::vector<bool>{true, false, false, true}));
}

// The texts fail at different depths: no JSON, JSON of the wrong shape, a list that is no list, an
// index that is a string, and an entry that is a number.
TEST(SideUpgradeSave, AMalformedTextIsLoggedAndTheAuthoredFlagsStay) {
    const char* texts[] = {
        "",
        "not json at all",
        "[1, 2]",
        "{}",
        "{\"sideUpgrades\": 5}",
        "{\"sideUpgrades\": [{\"index\": \"0\", \"upgradeName\": \"A\", \"isPurchased\": true}]}",
        "{\"sideUpgrades\": [{\"index\": 0, \"upgradeName\": \"A\", \"isPurchased\": true}, 3]}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        CodeSystem f;
        f.Add("A", 1.0F);
        // One flag off and one on, so a change in either direction would be seen.
        f.Add("B", 1.0F).isPurchased = true;
        f.system.OnLoad(text);
        // The last text holds a good entry for A before the bad one, yet A stays false. A record
        // is taken as a whole or not at all, never up to the point where reading failed.
        EXPECT_EQ(PurchasedFlags(f.system), (std::vector<bool>{false, true}));
        // One error for each record, however many entries it has.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1U);
        EXPECT_TRUE(log.Contains("SideUpgradeSystem :: the saved side upgrades could not be read"));
    }
}

TEST(SideUpgradeSave, PurchasesSurviveARestartAndTheirEffectsAreAppliedAgainOnTheFirstFrame) {
    testsupport::TempDir saves;
    {
        TestWorld tw(SceneOptions("original", saves.path()));
        ASSERT_TRUE(tw.LoadScene("Upgrades"));
        // The first frame is when effects of owned upgrades are applied again. Letting it pass
        // before buying means the label below can only come from the purchase.
        tw.Step();
        SideUpgradeSystem& system = SceneSystem(tw);
        // The two purchases use up the whole sum, so the balance after the restart would show it
        // if applying an effect again cost money or gave it back.
        SaveData::SetMoney(600.0F);
        EXPECT_TRUE(system.PurchaseUpgrade(system.sideUpgrades[0]));
        EXPECT_TRUE(system.PurchaseUpgrade(system.sideUpgrades[2]));
        EXPECT_EQ(EffectText(tw, "Coffee Stand"), "bought");
        tw->SaveNow();
    }
    TestWorld tw(SceneOptions("original", saves.path()));
    ASSERT_TRUE(tw.LoadScene("Upgrades"));
    // The flags are back as soon as the scene is loaded, before any frame has run. The effects
    // follow with the first step, so code that runs between the two sees owned upgrades without
    // their effects.
    EXPECT_EQ(PurchasedFlags(SceneSystem(tw)), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(EffectText(tw, "Faster Check-in"), "");
    tw.Step();
    // A different word from the one shown at purchase, so the labels tell the two ways of running
    // an effect apart.
    EXPECT_EQ(EffectText(tw, "Faster Check-in"), "reapplied");
    EXPECT_EQ(EffectText(tw, "Bigger Vault"), "");
    EXPECT_EQ(EffectText(tw, "Coffee Stand"), "reapplied");
    EXPECT_FLOAT_EQ(SaveData::Money(), 0.0F);
}

TEST(SideUpgradeSave, ASaveFromBeforeAnUpgradeWasInsertedAtTheFrontRestoresNoShiftedPurchase) {
    testsupport::TempDir saves;
    {
        TestWorld tw(SceneOptions("original", saves.path()));
        ASSERT_TRUE(tw.LoadScene("Upgrades"));
        SideUpgradeSystem& system = SceneSystem(tw);
        // Sets the flags directly, since only the saved record matters here and no money or effect
        // is needed.
        for (SideUpgrade& upgrade : system.sideUpgrades) {
            upgrade.isPurchased = true;
        }
        tw->SaveNow();
    }
    TestWorld tw(SceneOptions("inserted", saves.path()));
    ASSERT_TRUE(tw.LoadScene("Upgrades"));
    // Every old entry now meets another name at its position: Faster Check-in was saved under 0
    // and stands at 1. A purchase lost this way is accepted, while one credited to the wrong
    // upgrade is not.
    EXPECT_EQ(PurchasedFlags(SceneSystem(tw)), (std::vector<bool>{false, false, false, false}));
    tw.Step();
    EXPECT_EQ(EffectText(tw, "Faster Check-in"), "");
}

TEST(SideUpgradeSave, ABrokenSavedRecordInTheSlotsIsLoggedAndTheSceneStartsWithItsAuthoredList) {
    testsupport::TempDir saves;
    {
        TestWorld tw(SceneOptions("original", saves.path()));
        // Writes the cut-off record straight into the slots without loading a scene, so the next
        // world finds it as a stored save.
        ASSERT_TRUE(tw->slots().WriteAll({{kSlotKey, "{\"sideUpgrades\": [{\"index\": 0"}}));
    }
    engine::LogCapture log;
    TestWorld tw(SceneOptions("original", saves.path()));
    ASSERT_TRUE(tw.LoadScene("Upgrades"));
    EXPECT_EQ(PurchasedFlags(SceneSystem(tw)), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(log.Contains("SideUpgradeSystem :: the saved side upgrades could not be read"));
    tw->SaveNow();
    // The next save replaces the broken record with a readable one, so the error does not come
    // back at each start.
    EXPECT_EQ(tw->slots().Read(kSlotKey), SceneSystem(tw).OnSave());
}

TEST(SideUpgradeCsv, ReadsNameDescriptionAndPriceWithItsMagnitudeLetter) {
    TestWorld tw(SceneOptions("original", {}));
    ASSERT_TRUE(tw.LoadScene("Upgrades"));
    SideUpgradeSystem& system = SceneSystem(tw);
    // The fixture scene already has three upgrades. The four expected below show that loading
    // replaces the list and does not add to it.
    system.LoadSideUpgradesFromCSV("sideupgrades.csv");
    struct Row {
        const char* name;
        const char* description;
        float price;
    };
    const Row expected[] = {
        {"Faster Check-in", "Opens a second check-in desk", 100.0F},
        {"Bigger Vault", "Vaults hold twice as much", 2500.0F},
        {"Night Flights", "Aircraft land at night too", 3'000'000.0F},
        {"Second Runway", "Doubles the landings", 1'500'000'000.0F},
    };
    // Stops the test on a wrong size, as the loop below indexes the list by the expected count.
    ASSERT_EQ(system.sideUpgrades.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(system.sideUpgrades[i].upgradeName, expected[i].name);
        EXPECT_EQ(system.sideUpgrades[i].description, expected[i].description);
        EXPECT_FLOAT_EQ(system.sideUpgrades[i].upgradePrice, expected[i].price);
        // Loaded upgrades start as not purchased, since the file has no column for that.
        EXPECT_FALSE(system.sideUpgrades[i].isPurchased);
    }
}

TEST(SideUpgradeCsv, TheLastMagnitudeLetterFoundWins) {
    struct Case {
        const char* column;
        float price;
    };
    // Letters multiply by a thousand, a million or a billion. In "1km" both k and m are found and
    // m counts, giving 1,000,000, and "3mb" is read as three billion. Spaces around a number do no
    // harm.
    const Case cases[] = {{"7", 7.0F},   {"1.5k", 1500.0F}, {"2m", 2e6F},
                          {"1km", 1e6F}, {"3mb", 3e9F},     {" 40 ", 40.0F}};
    testsupport::TempDir content;
    testsupport::TestWorldOptions options;
    options.contentDir = content.path();
    TestWorld csvWorld(options);
    SideUpgradeSystem& system = *csvWorld->CreateObject("SideUpgrades").AddComponent<SideUpgradeSystem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the load below. Opening it again for the next case empties the file first.
        std::ofstream(content.path() / "prices.csv")
            << "id,name,description,icon,price\n1,Item,Text,icon," << c.column;
        // The name is given without its extension here and with it in other tests. Both must find
        // the file.
        system.LoadSideUpgradesFromCSV("prices");
        // Still one entry after several loads through the same system, as each load starts a new
        // list.
        ASSERT_EQ(system.sideUpgrades.size(), 1U);
        EXPECT_FLOAT_EQ(system.sideUpgrades[0].upgradePrice, c.price);
    }
}

TEST(SideUpgradeCsv, AShortLineOrAMissingFileIsLoggedAndTheListIsKept) {
    TestWorld tw(SceneOptions("original", {}));
    ASSERT_TRUE(tw.LoadScene("Upgrades"));
    SideUpgradeSystem& system = SceneSystem(tw);
    // Starts after the scene has loaded, so the count of two belongs to the two loads alone.
    engine::LogCapture log;
    system.LoadSideUpgradesFromCSV("short-line.csv");
    system.LoadSideUpgradesFromCSV("no-such-file.csv");
    ASSERT_EQ(system.sideUpgrades.size(), 3U);
    EXPECT_EQ(system.sideUpgrades[0].upgradeName, "Faster Check-in");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2U);
    EXPECT_TRUE(log.Contains("line 3 of 'short-line.csv' needs five columns"));
    EXPECT_TRUE(log.Contains("no text resource at 'no-such-file.csv'"));
}

// Names go into the saved record, a JSON text; a name that is not UTF-8 made saving throw.
TEST(SideUpgradeCsv, ALineThatIsNotUtf8IsLoggedAndTheListStaysSaveable) {
    testsupport::TempDir content;
    testsupport::TestWorldOptions options;
    options.contentDir = content.path();
    TestWorld tw(options);
    SideUpgradeSystem& system = *tw->CreateObject("SideUpgrades").AddComponent<SideUpgradeSystem>();
    std::ofstream(content.path() / "good.csv") << "id,name,description,icon,price\n1,Cafe,Coffee,cup,100\n";
    // The byte e9 opens a longer UTF-8 sequence, and the space after it cannot continue one. The
    // space also ends the escape in the source, where a hex digit would have been taken into it.
    std::ofstream(content.path() / "not-utf8.csv")
        << "id,name,description,icon,price\n1,Caf\xe9 Corner,Coffee,cup,100\n";
    // A readable list comes first, so there is something that the refused file could have damaged.
    system.LoadSideUpgradesFromCSV("good.csv");
    engine::LogCapture log;
    system.LoadSideUpgradesFromCSV("not-utf8.csv");
    EXPECT_TRUE(log.Contains("line 2 of 'not-utf8.csv' is not UTF-8 text; nothing was loaded."));
    ASSERT_EQ(system.sideUpgrades.size(), 1U);
    std::string saved;
    // The JSON library throws when it writes a string that is not UTF-8, so a bad name let in at
    // loading would show up only here, at the next save.
    ASSERT_NO_THROW(saved = system.OnSave());
    EXPECT_NE(saved.find("Cafe"), std::string::npos);
}

} // namespace
