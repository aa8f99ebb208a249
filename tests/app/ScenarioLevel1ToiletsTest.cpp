/*
 * Plays the toilet block of Level1 through taps and simulated time, from the first customer in the
 * line to a second hired cleaner. A visit pays into the vault and leaves the cabin dirty. A tap
 * then orders cleaning, unless the vault is full, and a cleaned cabin goes to the next in line.
 * The two tests that follow customers share the helper that plays the first visit, and start from
 * the dirty cabin it leaves behind. Another test checks the walkers' places against the navigation
 * mesh, and the last one also reloads the level from a save.
 */
#include "airside/spots/ReservationSpotHandler.h"
#include "economy/stars/SideUpgrade.h"
#include "economy/stars/SideUpgradeUI.h"
#include "economy/vault/Vault.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/SaveData.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/queues/Line.h"
#include "terminal/toilets/Cleaner.h"
#include "terminal/toilets/ProgressBarToilet.h"
#include "terminal/toilets/Toilet.h"
#include "terminal/toilets/ToiletController.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;

// The cabin that is open when the level starts. It is also the root of the paths to its parts,
// such as "/Tap" and "/Front".
constexpr const char* kCabin = "Toilets/Cabins/Cabin1";

// Looks up the parts of the block once and keeps plain references to them. They point into the
// loaded world, so build it after LoadScene and let it go no later than the world.
struct Block {
    explicit Block(TestWorld& tw)
        : station(At<ToiletController>(tw, "Toilets")), vault(At<Vault>(tw, "Toilets/Vault")),
          line(At<Line>(tw, "Toilets/Line")), spawner(At<CustomerSpawner>(tw, "Toilets/Customers")),
          cabin(At<Toilet>(tw, kCabin)), cleaner(At<Cleaner>(tw, "Toilets/Cleaner1")) {}

    ToiletController& station;
    Vault& vault;
    Line& line;
    CustomerSpawner& spawner;
    Toilet& cabin;
    Cleaner& cleaner;
};

// The tests compare this count with absolute numbers such as 1 and 2, so each needs a world of its
// own.
int Visits(TestWorld& tw) {
    return tw->counters().Get("toiletVisits");
}

// Signs appear by growing, so one counts as shown only at nearly full scale. A sign still growing
// or shrinking reads as not shown, which is why the tests step a little before asking. An unset
// reference also gives false.
bool Shown(const engine::Ref<engine::SceneObject>& sign) {
    return sign && sign->transform().localScale().x > 0.99F;
}

// Near the top of the cabin, as a player taps it: the cabin in front hides the lower part of the one
// behind it.
void TapCabin(TestWorld& tw, const std::string& cabin = kCabin) {
    const engine::SceneObject& volume = Object(tw, cabin + "/Tap");
    const auto& body = *volume.GetComponent<engine::BoxCollider>();
    // The offset is taken from the box's centre, where 0.5 of the height would be its top face.
    // For a box 2 high the point lies 0.8 above the centre, 0.2 below the top. It is in the
    // volume's local space until TransformPoint turns it into a world position.
    const glm::vec3 top = body.center + glm::vec3(0.0F, body.size.y * 0.4F, 0.0F);
    Tap(tw, leveltest::PanIntoView(tw, volume.transform().TransformPoint(top)));
}

// For elements of the screen's own interface, whose rectangle centre can be tapped as it is. The
// collect button at the vault stands in the world and has to be panned into view instead.
void TapElement(TestWorld& tw, engine::SceneObject& element) {
    Tap(tw, element.GetComponent<engine::RectTransform>()->WorldRect().center());
}

// The first customer of the block takes the one open cabin and leaves it dirty; a second one is waiting
// in the line by then.
void FirstVisitLeavesTheCabinDirty(TestWorld& tw, Block& block) {
    // Sampled on each check of the wait, because the line may have emptied again by the time the
    // visit is counted.
    int longestLine = 0;
    ASSERT_TRUE(StepUntil(
        tw,
        [&] {
            longestLine = std::max(longestLine, block.line.Count());
            return Visits(tw) == 1;
        },
        20.0))
        << "the first customer reached the head of the line and took the cabin";
    EXPECT_GE(longestLine, 1) << "queued first";
    // The visit counts as soon as the cabin is reserved, so at this point it is taken and already
    // paid for, but still clean.
    EXPECT_FALSE(block.cabin.isEmpty);
    ASSERT_EQ(block.vault.GetCurrentCount(), 1);
    EXPECT_FLOAT_EQ(block.vault.GetTotalMoneyValue(), block.station.currentProfit()) << "paid on reserving";
    ASSERT_TRUE(StepUntil(
        tw, [&] { return !block.cabin.isClean; }, 20.0))
        << "used and left dirty";
    // By the time the cabin turns dirty its user has already given it up, so from here only the
    // dirt keeps the next customer out.
    EXPECT_TRUE(block.cabin.isEmpty);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return block.line.Count() >= 1; }, 15.0))
        << "the next customer queues";
}

// The places of the block's walkers stand on the navigation mesh: the spawn and exit point, the line,
// every cabin's front and inside (locked ones too) and the cleaners' idle points; the walls are cut out.
TEST(ScenarioLevel1Toilets, EveryPlaceOfTheBlockIsOnTheMesh) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    const engine::NavMeshData* mesh = tw->GetSystem<engine::NavSystem>()->mesh();
    ASSERT_NE(mesh, nullptr);
    std::vector<std::string> places{"Toilets/SpawnPoint", "Toilets/CleanerIdle1", "Toilets/CleanerIdle2"};
    // Line points are numbered from 0 to 4, while the cabins below are numbered from 1 to 3.
    for (int i = 0; i < 5; ++i) {
        places.push_back("Toilets/Line/Line Point " + std::to_string(i));
    }
    for (int i = 1; i <= 3; ++i) {
        places.push_back("Toilets/Cabins/Cabin" + std::to_string(i));
        places.push_back("Toilets/Cabins/Cabin" + std::to_string(i) + "/Front");
    }
    for (const std::string& place : places) {
        const glm::vec3 position = Object(tw, place).transform().position();
        // A place may lie up to 0.2 off the mesh and still pass. The walls below are probed with a
        // reach of 0.1 and must find nothing, so the mesh has to keep at least that far from their
        // centres.
        EXPECT_TRUE(mesh->SamplePosition(position, 0.2F, engine::NavAreas::kAllAreas).hit) << place;
    }
    for (const char* wall : {"Wall0", "Wall1", "Wall2", "Wall3", "Back"}) {
        const glm::vec3 position = Object(tw, std::string("Toilets/Building/") + wall).transform().position();
        EXPECT_FALSE(mesh->SamplePosition(position, 0.1F, engine::NavAreas::kAllAreas).hit) << wall;
    }
}

// Customers arrive on the block's timer, queue, take the open cabin and pay into its vault; a player's
// tap on the dirty cabin orders cleaning, the cleaner walks over and cleans it in 5 s, and the cabin
// serves the customer who waited meanwhile.
TEST(ScenarioLevel1Toilets, CustomersQueueTakeTheCabinAndTheCleanerCleansItForTheNext) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    Block block(tw);
    EXPECT_EQ(block.station.GetToilet(), &block.cabin) << "one cabin open at the start";
    FirstVisitLeavesTheCabinDirty(tw, block);
    // A copy of the reference, not an entry of the spawner's list, so it can still be asked after
    // the customer is gone. It turns false once the object is removed.
    const engine::Ref<Customer> served = block.spawner.customers.front();
    ASSERT_TRUE(StepUntil(
        tw, [&] { return !served; }, 20.0))
        << "the served customer left and was removed";

    // The next customer is already in the line, so an unchanged count means the dirty cabin was
    // refused, not that nobody came.
    tw.StepSeconds(5.0);
    EXPECT_EQ(Visits(tw), 1) << "nobody gets a dirty cabin";
    EXPECT_TRUE(Shown(block.cabin.progressBarToilet->readyUI)) << "the cabin asks for a tap";

    TapCabin(tw);
    ASSERT_TRUE(block.cabin.isNeedToClean) << "the tap ordered cleaning";
    const engine::Animator& animator = *block.cleaner.animator.Get();
    const engine::SceneObject& front = Object(tw, std::string(kCabin) + "/Front");
    ASSERT_TRUE(StepUntil(
        tw, [&] { return animator.GetBool("Clean"); }, 15.0))
        << "the cleaner came and cleans";
    // Only x and z are compared, so a difference in height between the cleaner and the marker does
    // not matter.
    const glm::vec3 gap = block.cleaner.transform().position() - front.transform().position();
    EXPECT_LT(glm::length(glm::vec2(gap.x, gap.z)), 0.6F) << "in front of the cabin";
    EXPECT_FALSE(block.cabin.isClean);
    // The wait above ended as the cleaning flag was first seen, so time counts from there. Still
    // dirty after 4.5 s and clean within 1 s more puts the end between 4.5 and 5.5 s.
    tw.StepSeconds(4.5);
    EXPECT_FALSE(block.cabin.isClean) << "cleaning takes the bar's 5 s";
    ASSERT_TRUE(StepUntil(
        tw, [&] { return block.cabin.isClean; }, 1.0));
    EXPECT_FALSE(animator.GetBool("Clean"));
    EXPECT_EQ(tw->counters().Get("cabinsCleaned"), 1);

    ASSERT_TRUE(StepUntil(
        tw, [&] { return Visits(tw) == 2; }, 5.0))
        << "the waiting customer takes it";
    EXPECT_EQ(block.vault.GetCurrentCount(), 2);
    const engine::SceneObject& idle = *block.cleaner.idlePoint.Get();
    ASSERT_TRUE(StepUntil(
        tw,
        [&] {
            const glm::vec3 home = block.cleaner.transform().position() - idle.transform().position();
            return glm::length(glm::vec2(home.x, home.z)) < 0.3F;
        },
        10.0))
        << "the cleaner went back to wait";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
}

// A full vault stalls the block: the dirty cabin shows the vault is full, taps on it do nothing and
// nobody is served until the player collects the vault through its button; then a tap orders
// cleaning again and the block serves on.
TEST(ScenarioLevel1Toilets, AFullVaultStallsTheBlockUntilItIsCollected) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    Block block(tw);
    FirstVisitLeavesTheCabinDirty(tw, block);
    // Filled in steps of the station's own profit until the vault itself reports full, so the test
    // holds whatever its capacity is. No frame runs meanwhile, and the signs catch up in the step
    // after.
    while (!block.vault.CheckIsMaxed()) {
        block.vault.Increase(block.station.currentProfit());
    }
    tw.StepSeconds(0.2);
    const ProgressBarToilet& sign = *block.cabin.progressBarToilet.Get();
    EXPECT_TRUE(Shown(sign.vaultFullUI));
    EXPECT_FALSE(Shown(sign.readyUI));

    TapCabin(tw);
    EXPECT_FALSE(block.cabin.isNeedToClean) << "the tap is ignored while the vault is full";
    // As long as the wait that later covers the cleaner's walk and work together, so an order
    // wrongly taken here would show as a clean cabin.
    tw.StepSeconds(20.0);
    EXPECT_FALSE(block.cabin.isClean) << "nobody cleans";
    EXPECT_EQ(Visits(tw), 1) << "nobody is served";

    auto& button = Object(tw, "Toilets/Vault/Collect/Button");
    ASSERT_TRUE(StepUntil(
        tw, [&] { return button.transform().localScale().x > 0.99F; }, 2.0))
        << "the collect button at the vault shows";
    // The mean of corners 0 and 2 is the button's middle in world space, which PanIntoView turns
    // into a point to tap.
    const auto corners = button.GetComponent<engine::RectTransform>()->WorldCorners();
    Tap(tw, leveltest::PanIntoView(tw, (corners[0] + corners[2]) * 0.5F));
    EXPECT_EQ(block.vault.GetCurrentCount(), 0) << "collected";
    tw.StepSeconds(0.2);
    EXPECT_TRUE(Shown(sign.readyUI)) << "ready to clean again";
    EXPECT_FALSE(Shown(sign.vaultFullUI));

    TapCabin(tw);
    EXPECT_TRUE(block.cabin.isNeedToClean);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return block.cabin.isClean; }, 20.0))
        << "cleaned";
    ASSERT_TRUE(StepUntil(
        tw, [&] { return Visits(tw) == 2; }, 5.0))
        << "served again";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// The second cleaner is a side upgrade: bought with money from its row of the upgrades menu, it joins
// the first and the two clean two cabins at once; bought once, it is there again after a restart.
TEST(ScenarioLevel1Toilets, ASecondCleanerIsBoughtAndCleansBesideTheFirst) {
    // The log and the save folder are declared outside the inner block, so they span both runs:
    // the second world reads what the first one saved, and the error count at the end covers the
    // two together.
    engine::LogCapture log;
    testsupport::TempDir saves;
    {
        TestWorld tw = LevelWorld(saves.path());
        ASSERT_TRUE(tw.LoadScene("Level1"));
        Block block(tw);
        engine::SceneObject& second = Object(tw, "Toilets/Cleaner2");
        EXPECT_FALSE(second.activeSelf()) << "not hired yet";
        SaveData::SetMoney(1000.0F);
        tw.Step();
        Tap(tw, leveltest::ScreenPointOfElement(tw, "Hud/UpgradesButton"));
        tw.StepSeconds(0.3);
        const std::vector<SideUpgradeUI*> rows = tw->FindObjectsOfType<SideUpgradeUI>();
        // Found by its name, so the order of the menu's rows does not matter. Rows without an
        // upgrade are skipped before the name is read.
        const auto row = std::ranges::find_if(rows, [](const SideUpgradeUI* candidate) {
            return candidate->sideUpgrade() && candidate->sideUpgrade()->upgradeName == "Second Cleaner";
        });
        ASSERT_NE(row, rows.end()) << "the menu offers the second cleaner";
        engine::SceneObject& offer = (*row)->sceneObject();
        TapElement(tw, offer.transform().Find("Buy")->Owner());
        tw.StepSeconds(0.5);
        ASSERT_TRUE(second.activeSelf()) << "hired";
        // The upgrade costs 150, and 1000 - 150 leaves 850.
        EXPECT_FLOAT_EQ(SaveData::Money(), 850.0F);
        EXPECT_FALSE(offer.activeSelf()) << "the offer is gone";
        TapElement(tw, Object(tw, "UpgradeMenu/Window/Close"));
        tw.StepSeconds(0.3);
        ASSERT_FALSE(Object(tw, "UpgradeMenu").activeInHierarchy()) << "the menu no longer covers the block";

        // Opens the other cabins too, as two cleaners can only work side by side when more than
        // one cabin is dirty.
        block.station.reservationSpotHandler->UnlockSpotMax();
        tw.Step();
        for (int i = 1; i <= 3; ++i) {
            const std::string cabin = "Toilets/Cabins/Cabin" + std::to_string(i);
            auto& toilet = At<Toilet>(tw, cabin);
            // Reserving, releasing and marking dirty puts the cabin in the state a visit leaves,
            // without waiting for customers to come.
            toilet.ReserveToilet(true);
            toilet.ReserveToilet(false);
            toilet.SetClean(false);
            // Emptied before each tap, since a full vault would make the cabin ignore it.
            block.vault.Reset();
            TapCabin(tw, cabin);
            EXPECT_TRUE(toilet.isNeedToClean) << cabin;
        }
        const engine::Animator& first = *block.cleaner.animator.Get();
        const engine::Animator& other = *second.GetComponent<Cleaner>()->animator.Get();
        // Both flags must be up in the same frame, so two cleanings one after the other would not
        // pass.
        EXPECT_TRUE(StepUntil(
            tw, [&] { return first.GetBool("Clean") && other.GetBool("Clean"); }, 20.0))
            << "both clean at once";
        EXPECT_TRUE(StepUntil(
            tw, [&] { return tw->counters().Get("cabinsCleaned") == 3; }, 30.0));
        // Saved while the first world is still alive. It is gone at the end of this block, before
        // the second one loads from the same folder.
        tw->SaveNow();
    }
    TestWorld tw = LevelWorld(saves.path());
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step();
    EXPECT_TRUE(Object(tw, "Toilets/Cleaner2").activeSelf()) << "still hired after a restart";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
