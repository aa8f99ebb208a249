/*
 * Checks how a vault gathers deposits up to a capacity, pays them out as one total and survives a
 * save and a restart. The first tests drive a lone vault and read its notifications from a
 * journal. The next ones add a progress bar and a collect control built in code. The last ones
 * load fixture scenes, where a station fills the vault, the save slots carry it into a second
 * world, and a collection turns into money pops and task progress.
 */
#include "economy/vault/Vault.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MiniTaskSO.h"
#include "economy/vault/CollectVault.h"
#include "economy/vault/ProgressBarVault.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/persist/SaveSlotStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// Records the vault's notifications in the order they come.
class VaultJournal : public engine::Component {
public:
    // Tests compare this list as a whole, so both the order and the absence of extra notifications
    // count. Several clear it first to look at a single call.
    std::vector<std::string> entries;

    void Increased(int count) { entries.push_back("Increased " + std::to_string(count)); }
    void Decreased(int count) { entries.push_back("Decreased " + std::to_string(count)); }
    void Fulled() { entries.push_back("Fulled"); }
    void Cleared() { entries.push_back("Cleared"); }
    // The cast drops the fraction, so a total of 38.0 is recorded as "Collected 38".
    void Collected(float total) { entries.push_back("Collected " + std::to_string(static_cast<int>(total))); }
    void CapacityRaised() { entries.push_back("CapacityRaised"); }

    // Has to run before the calls under test, since only later notifications reach the journal.
    void Watch(Vault& vault) {
        vault.OnVaultIncreased.Add<&VaultJournal::Increased>(*this);
        vault.OnVaultDecreased.Add<&VaultJournal::Decreased>(*this);
        vault.OnVaultFulled.Add<&VaultJournal::Fulled>(*this);
        vault.OnVaultCleared.Add<&VaultJournal::Cleared>(*this);
        vault.OnVaultCollected.Add<&VaultJournal::Collected>(*this);
        vault.OnVaultCurrentCountIncreased.Add<&VaultJournal::CapacityRaised>(*this);
    }
};

// The world is the first member, so it is built before the vault and the journal that are created
// in it.
struct VaultRig {
    TestWorld tw;
    Vault* vault = nullptr;
    VaultJournal* journal = nullptr;

    explicit VaultRig(int capacity = 1) {
        vault = tw->CreateObject("Vault").AddComponent<Vault>();
        vault->currentMaxCount = capacity;
        journal = tw->CreateObject("Journal").AddComponent<VaultJournal>();
        journal->Watch(*vault);
    }
};

// With room for one entry, the deposit of 12 is also the one that fills the vault, so "Fulled"
// follows "Increased" at once. The deposit of 30 changes neither the list nor the journal.
TEST(Vault, WithTheDefaultCapacityTheFirstDepositFillsItAndTheNextIsLostSilently) {
    VaultRig rig;
    rig.vault->Increase(12.0F);
    EXPECT_EQ(rig.journal->entries, (std::vector<std::string>{"Increased 1", "Fulled"}));
    EXPECT_TRUE(rig.vault->CheckIsMaxed());
    rig.vault->Increase(30.0F);
    EXPECT_EQ(rig.journal->entries.size(), 2U);
    EXPECT_EQ(rig.vault->currentMoneyList, (std::vector<float>{12.0F}));
}

// The multiplier is applied on deposit, so the list holds the scaled amounts: 10 x 1.5 = 15 and 4
// x 1.5 = 6, together 21. These values are exact in a float, which allows a plain equality check.
TEST(Vault, EachDepositIsScaledByTheMultiplier) {
    VaultRig rig(3);
    rig.vault->multiplier = 1.5F;
    rig.vault->Increase(10.0F);
    rig.vault->Increase(4.0F);
    EXPECT_EQ(rig.vault->currentMoneyList, (std::vector<float>{15.0F, 6.0F}));
    EXPECT_EQ(rig.vault->GetTotalMoneyValue(), 21.0F);
    EXPECT_FALSE(rig.vault->CheckIsMaxed());
}

TEST(Vault, AVaultThatIsNotFullCannotBeCollected) {
    VaultRig rig(3);
    rig.vault->Increase(12.0F);
    rig.vault->Increase(12.0F);
    // Drops the two deposit notifications, so whatever is left afterwards comes from Collect.
    rig.journal->entries.clear();
    rig.vault->Collect();
    EXPECT_TRUE(rig.journal->entries.empty());
    EXPECT_EQ(rig.vault->GetCurrentCount(), 2);
}

// 12 + 12 + 14 = 38. The total is reported before the clear, so a listener hears the amount first
// and the emptying second.
TEST(Vault, CollectingReportsTheTotalThenClearsAndEmpties) {
    VaultRig rig(3);
    for (const float amount : {12.0F, 12.0F, 14.0F}) {
        rig.vault->Increase(amount);
    }
    rig.journal->entries.clear();
    rig.vault->Collect();
    EXPECT_EQ(rig.journal->entries, (std::vector<std::string>{"Collected 38", "Cleared"}));
    EXPECT_EQ(rig.vault->GetCurrentCount(), 0);
    EXPECT_FALSE(rig.vault->CheckIsMaxed());
}

TEST(Vault, PopRemovesTheNewestEntry) {
    VaultRig rig(3);
    // Popping an empty vault is allowed and notifies nobody.
    rig.vault->Pop();
    EXPECT_TRUE(rig.journal->entries.empty());
    rig.vault->Increase(1.0F);
    rig.vault->Increase(2.0F);
    rig.vault->Pop();
    EXPECT_EQ(rig.vault->currentMoneyList, (std::vector<float>{1.0F}));
    EXPECT_EQ(rig.journal->entries.back(), "Decreased 1");
}

// The ceiling goes into maxCount and the step into IncreaseMaxCount. The last two fields are the
// capacity afterwards and whether a notification came.
struct CapacityCase {
    int capacity;
    int ceiling;
    int step;
    int expected;
    bool notified;
};

// A capacity at the ceiling (3 of 3) or already above it (4 of 3) is left alone and not cut back.
// Below the ceiling the full step is added, so 1 + 1 gives 2.
const CapacityCase kCapacityCases[] = {
    {3, 3, 1, 3, false},
    {2, 3, 1, 3, true},
    {1, 3, 1, 2, true},
    // The ceiling is tested before the step is added, so a big step goes past it.
    {2, 3, 5, 7, true},
    {4, 3, 1, 4, false},
};

class VaultCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(VaultCapacity, RaisingStopsOnceTheCeilingIsReached) {
    const CapacityCase c = GetParam();
    VaultRig rig(c.capacity);
    rig.vault->maxCount = c.ceiling;
    rig.vault->IncreaseMaxCount(c.step);
    EXPECT_EQ(rig.vault->currentMaxCount, c.expected);
    // No deposits are made in this test, so an entry in the journal can only come from raising the
    // capacity.
    EXPECT_EQ(!rig.journal->entries.empty(), c.notified);
}

INSTANTIATE_TEST_SUITE_P(Cases, VaultCapacity, ::testing::ValuesIn(kCapacityCases));

// The text is compared character by character because it is the stored format. Whole amounts keep
// their ".0", and 3.8F is written as 3.8, not with the longer digits it has when widened to a
// double.
TEST(Vault, TheSavedTextListsTheEntriesInTheirShortestForm) {
    VaultRig rig(3);
    EXPECT_EQ(rig.vault->OnSave(), R"({"currentMoneyList":[]})");
    rig.vault->Increase(12.0F);
    rig.vault->Increase(14.0F);
    EXPECT_EQ(rig.vault->OnSave(), R"({"currentMoneyList":[12.0,14.0]})");
    rig.vault->Increase(3.8F);
    EXPECT_EQ(rig.vault->OnSave(), R"({"currentMoneyList":[12.0,14.0,3.8]})");
}

// The earlier entry of 1 is gone after the load, so loading replaces the list and does not append
// to it.
TEST(Vault, LoadingReplacesTheEntriesWithoutNotifying) {
    VaultRig rig(3);
    rig.vault->Increase(1.0F);
    rig.journal->entries.clear();
    rig.vault->OnLoad(R"({"currentMoneyList":[12.0,14.0,3.8]})");
    EXPECT_EQ(rig.vault->currentMoneyList, (std::vector<float>{12.0F, 14.0F, 3.8F}));
    EXPECT_TRUE(rig.journal->entries.empty());
}

// Two entries against a capacity of one: the fullness test has to accept a count above the
// capacity, not just an equal one. The deposit of 7 is refused, so the total is 5 + 6 = 11.
TEST(Vault, ARestoredVaultFullerThanItsCapacityCanStillBeCollected) {
    VaultRig rig(1);
    rig.vault->OnLoad(R"({"currentMoneyList":[5.0,6.0]})");
    EXPECT_TRUE(rig.vault->CheckIsMaxed());
    rig.vault->Increase(7.0F);
    EXPECT_EQ(rig.vault->GetCurrentCount(), 2);
    rig.vault->Collect();
    EXPECT_EQ(rig.journal->entries, (std::vector<std::string>{"Collected 11", "Cleared"}));
}

class MalformedVaultSave : public ::testing::TestWithParam<const char*> {};

// The entry of 4 is the witness: a rejected text must leave the list untouched, not emptied or
// half filled.
TEST_P(MalformedVaultSave, IsLoggedAndTheEntriesStayAsTheyWere) {
    VaultRig rig(3);
    rig.vault->Increase(4.0F);
    // Capturing starts before the load, so that the message falls inside it.
    engine::LogCapture log;
    rig.vault->OnLoad(GetParam());
    EXPECT_TRUE(log.Contains("Vault 'Vault': saved data is not a VaultData record"));
    EXPECT_EQ(rig.vault->currentMoneyList, (std::vector<float>{4.0F}));
}

// The texts cover no content, broken JSON, a list where a record is expected, a number where the
// list is expected, one wrong element and a missing key. In the fifth, 1.0 comes before the wrong
// element and still must not be kept.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedVaultSave,
                         ::testing::Values("", "{", "[12.0]", R"({"currentMoneyList":12})",
                                           R"({"currentMoneyList":[1.0,"two"]})", R"({"entries":[1.0]})"));

// A vault with its bar (three frames) and its collect control, built in code.
struct VaultWithControls {
    TestWorld tw;
    Vault* vault = nullptr;
    ProgressBarVault* bar = nullptr;
    engine::Slider* slider = nullptr;
    std::vector<engine::SceneObject*> frames;
    CollectVault* collect = nullptr;
    engine::SceneObject* graphic = nullptr;
    engine::Text* valueText = nullptr;

    explicit VaultWithControls(int capacity) {
        engine::SceneObject& root = tw->CreateObject("Vault");
        // The components refer to each other, so the root stays off until the vault, the bar and
        // the collect control are all wired.
        root.SetActive(false);
        vault = root.AddComponent<Vault>();
        vault->currentMaxCount = capacity;
        engine::SceneObject& sliderObject = tw->CreateObject("Bar");
        slider = sliderObject.AddComponent<engine::Slider>();
        // Frames are in order of capacity: index 0 stands for a capacity of one, index 2 for
        // three.
        for (int i = 0; i < 3; ++i) {
            frames.push_back(&tw->CreateObject("Frame" + std::to_string(i + 1)));
        }
        bar = root.AddComponent<ProgressBarVault>();
        bar->vault = vault;
        bar->slider = slider;
        bar->vaultFrames.assign(frames.begin(), frames.end());
        graphic = &tw->CreateObject("CollectGraphic");
        // The control is hidden by a scale of zero, not by being switched off, so the tests read
        // its scale to see whether it shows.
        graphic->transform().SetLocalScale(glm::vec3(0.0F));
        valueText = graphic->AddComponent<engine::Text>();
        collect = root.AddComponent<CollectVault>();
        collect->vault = vault;
        collect->graphic = graphic;
        collect->valueText = valueText;
        root.SetActive(true);
        // Gives the components one frame after activation before a test looks at them.
        tw.Step();
    }

    // Reads each frame's own switch, in the order the frames were created.
    std::vector<bool> ActiveFrames() const {
        std::vector<bool> active;
        for (const engine::SceneObject* frame : frames) {
            active.push_back(frame->activeSelf());
        }
        return active;
    }
};

// A capacity of 2 lights the second frame, and one entry fills half the bar. Raising the capacity
// to 3 lights the third frame, and the same entry then fills only a third.
TEST(ProgressBarVault, TheFrameMatchesTheCapacityAndTheFillIsAFractionOfIt) {
    VaultWithControls v(2);
    EXPECT_EQ(v.ActiveFrames(), (std::vector<bool>{false, true, false}));
    v.vault->Increase(5.0F);
    v.tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(v.slider->value(), 0.5F);
    // The ceiling is set first. With a capacity of 2 below a ceiling of 3, the step is accepted.
    v.vault->maxCount = 3;
    v.vault->IncreaseMaxCount(1);
    // The frames are checked without a step in between, so they must switch during the call. The
    // slider gets time to move before it is read.
    EXPECT_EQ(v.ActiveFrames(), (std::vector<bool>{false, false, true}));
    v.tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(v.slider->value(), 1.0F / 3.0F);
}

TEST(ProgressBarVault, AFillAnimatesOverATenthOfASecondAndAClearIsImmediate) {
    VaultWithControls v(2);
    v.vault->Increase(5.0F);
    // Three frames are about a twentieth of a second, halfway through the fill, so the value must
    // lie strictly between 0 and 0.5.
    v.tw.Step(3);
    EXPECT_GT(v.slider->value(), 0.0F);
    EXPECT_LT(v.slider->value(), 0.5F);
    v.tw.StepSeconds(0.1);
    v.vault->Increase(5.0F);
    v.tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(v.slider->value(), 1.0F);
    v.vault->Reset();
    // No step is made after Reset, so an animated clear would fail here.
    EXPECT_EQ(v.slider->value(), 0.0F);
}

// The first deposit leaves one place free and the control hidden. The second fills the vault, the
// control grows to full scale, and 12,000 + 3,400 = 15,400 is shown in short form as 15.4K.
TEST(CollectVault, AFullVaultShowsTheControlWithItsValue) {
    VaultWithControls v(2);
    v.vault->Increase(12'000.0F);
    EXPECT_EQ(v.graphic->transform().localScale().x, 0.0F);
    v.vault->Increase(3'400.0F);
    v.tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(v.graphic->transform().localScale().x, 1.0F);
    EXPECT_EQ(v.valueText->text, "15.4K");
}

TEST(CollectVault, ATapHidesTheControlEvenWhenNothingCanBeCollected) {
    VaultWithControls v(2);
    // The control is shown by hand, because one deposit in a vault for two would not bring it up.
    v.graphic->transform().SetLocalScale(glm::vec3(1.0F));
    v.vault->Increase(3.0F);
    v.collect->Collect();
    v.tw.StepSeconds(0.2);
    EXPECT_EQ(v.graphic->transform().localScale().x, 0.0F);
    // The vault refused the collection, so its single entry is still there although the control
    // has gone.
    EXPECT_EQ(v.vault->GetCurrentCount(), 1);
}

} // namespace

namespace {

// Two worlds given the same save folder act as one game before and after a restart.
testsupport::TestWorldOptions StationFixture(const std::filesystem::path& saveDir) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "economy";
    options.saveDir = saveDir;
    return options;
}

// The world ends with this function, so the next one has only the save folder to learn from. A
// failed ASSERT leaves just this helper, and the calling test goes on.
void DepositAndSave(const std::filesystem::path& saveDir, int deposits) {
    TestWorld tw(StationFixture(saveDir));
    ASSERT_TRUE(tw.LoadScene("Station"));
    tw.Step();
    Workstation* station = tw->Find("CheckIn")->GetComponent<Workstation>();
    for (int i = 0; i < deposits; ++i) {
        station->IncreaseMoney();
    }
    tw->SaveNow();
}

TEST(VaultSave, EarningsWaitingInAVaultSurviveARestart) {
    testsupport::TempDir saves;
    DepositAndSave(saves.path(), 2);
    TestWorld tw(StationFixture(saves.path()));
    // The slot key is made of the scene, the object's path and the component type. It is read
    // before the scene loads, so the text is what the first world wrote: two deposits of 3.
    EXPECT_EQ(tw->slots().Read("Station/CheckIn/Vault:Vault"), R"({"currentMoneyList":[3.0,3.0]})");
    ASSERT_TRUE(tw.LoadScene("Station"));
    tw.StepSeconds(0.2);
    const Vault* vault = tw->Find("CheckIn/Vault")->GetComponent<Vault>();
    EXPECT_EQ(vault->currentMoneyList, (std::vector<float>{3.0F, 3.0F}));
    // Two entries do not fill this vault, so the control must stay hidden after the restore.
    EXPECT_EQ(tw->Find("CheckIn/Vault/Collect/Graphic")->transform().localScale().x, 0.0F);
}

// Three deposits of 3 fill the vault, and the control shows their sum, 9. Loading a vault sends no
// notification of its own, so this also checks that the control appears without a new deposit.
TEST(VaultSave, AVaultRestoredFullShowsItsCollectControl) {
    testsupport::TempDir saves;
    DepositAndSave(saves.path(), 3);
    TestWorld tw(StationFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Station"));
    tw.StepSeconds(0.2);
    const engine::SceneObject* graphic = tw->Find("CheckIn/Vault/Collect/Graphic");
    EXPECT_FLOAT_EQ(graphic->transform().localScale().x, 1.0F);
    EXPECT_EQ(graphic->GetComponent<engine::Text>()->text, "9");
    tw->Find("CheckIn/Vault/Collect")->GetComponent<CollectVault>()->Collect();
    EXPECT_EQ(tw->Find("CheckIn/Vault")->GetComponent<Vault>()->GetCurrentCount(), 0);
}

TEST(VaultSave, AMalformedSavedVaultIsLoggedAndStartsEmpty) {
    testsupport::TempDir saves;
    {
        // The block closes this world before the next one opens the same folder. The text written
        // is cut off after its first entry.
        TestWorld tw(StationFixture(saves.path()));
        tw->slots().WriteAll({{"Station/CheckIn/Vault:Vault", R"({"currentMoneyList":[3.0,)"}});
    }
    // Created before the world, so that messages from start-up and scene loading are both
    // captured.
    engine::LogCapture log;
    TestWorld tw(StationFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Station"));
    tw.Step();
    EXPECT_TRUE(log.Contains("Vault 'CheckIn/Vault': saved data is not a VaultData record"));
    EXPECT_EQ(tw->Find("CheckIn/Vault")->GetComponent<Vault>()->GetCurrentCount(), 0);
}

} // namespace

namespace {

// The step is what the task should gain at once, and perPop is a tenth of the deposits' sum.
struct CollectCase {
    std::vector<float> deposits;
    int earnMoneyStep;
    float perPop;
};

class VaultCollectInAirport : public ::testing::TestWithParam<CollectCase> {};

// The whole total flies as ten pops that credit their share on landing; the "EarnMoney" task advances
// by the total truncated toward zero.
TEST_P(VaultCollectInAirport, TenPopsCarryTheTotalAndTheTaskAdvancesByItsWholePart) {
    const CollectCase c = GetParam();
    std::vector<float> credits;
    TestWorld tw(StationFixture({}));
    auto* task = dynamic_cast<MiniTaskSO*>(tw->assets().Find("task-earn-money"));
    ASSERT_NE(task, nullptr);
    // A goal far above the largest step, 38, keeps the task from being completed by the
    // collection.
    task->count = 1000;
    ASSERT_TRUE(tw.LoadScene("Airport"));
    tw.Step();
    Vault& vault = *tw->Find("CheckIn/Vault")->GetComponent<Vault>();
    for (const float deposit : c.deposits) {
        vault.Increase(deposit);
    }
    // The balance is noted after the deposits and before the listener starts, so the first credit
    // is measured from the right value.
    float last = SaveData::Money();
    VelmoraGame::EventSystem::EventManager::StartListening(
        "OnMoneyChanged", engine::Listener<float>::Function([&credits, &last](float money) {
            // The event carries the new balance, so each credit is the difference from the balance
            // seen before.
            credits.push_back(money - last);
            last = money;
        }));
    vault.Collect();
    // The task advances during Collect itself, while the money waits for the pops.
    EXPECT_EQ(task->currentCount, c.earnMoneyStep);
    EXPECT_TRUE(credits.empty()) << "nothing is credited before the pops land";
    tw.StepSeconds(2.0);
    ASSERT_EQ(credits.size(), 10U);
    for (const float credit : credits) {
        // Credits are differences between float balances, so rounding calls for a small tolerance.
        EXPECT_NEAR(credit, c.perPop, 1e-4F);
    }
}

// The second total is 37.9, which tells truncation (37) from rounding (38). The third is 0.9: the
// task does not move, yet ten pops still bring 0.09 each.
INSTANTIATE_TEST_SUITE_P(Totals, VaultCollectInAirport,
                         ::testing::Values(CollectCase{{12.0F, 12.0F, 14.0F}, 38, 3.8F},
                                           CollectCase{{12.5F, 12.5F, 12.9F}, 37, 3.79F},
                                           CollectCase{{0.3F, 0.3F, 0.3F}, 0, 0.09F}));

} // namespace
