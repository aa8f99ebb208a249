#include "terminal/toilets/Toilet.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "economy/vault/Vault.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/queues/Line.h"
#include "terminal/toilets/ProgressBarToilet.h"
#include "terminal/toilets/ToiletController.h"
#include "tests/support/TestWorld.h"
#include "tests/terminal/toilets/ToiletRig.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using testsupport::TestWorld;
using toilettest::ShownSigns;
using toilettest::Signs;
using toilettest::ToiletRig;

// The indicator's scale tweens last 0.1 s.
constexpr double kSignSeconds = 0.15;

struct Flags {
    bool isClean;
    bool isEmpty;
    bool isNeedToClean;
    ReservationSpotState state;

    bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const Toilet& cabin) {
    return {cabin.isClean, cabin.isEmpty, cabin.isNeedToClean, cabin.currentState};
}

std::ostream& operator<<(std::ostream& out, const Flags& flags) {
    return out << "clean " << flags.isClean << " empty " << flags.isEmpty << " needToClean "
               << flags.isNeedToClean << " state " << static_cast<int>(flags.state);
}

constexpr Flags kLocked{true, true, false, ReservationSpotState::Locked};
constexpr Flags kFree{true, true, false, ReservationSpotState::Available};
constexpr Flags kInUse{true, false, false, ReservationSpotState::Busy};
constexpr Flags kReleased{true, true, false, ReservationSpotState::Busy};
constexpr Flags kDirty{false, true, false, ReservationSpotState::Busy};
constexpr Flags kCleaningOrdered{false, true, true, ReservationSpotState::Busy};

class ToiletTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Build(tw.world());
        tw.Step();
    }

    void FillVault() {
        while (!rig.vault->CheckIsMaxed()) {
            rig.vault->Increase(1.0F);
        }
    }

    engine::LogCapture log;
    TestWorld tw;
    ToiletRig rig;
};

// Every row of the cabin's table, from locked to free again, with what the station's vault and the
// indicator show at each step.
TEST_F(ToiletTest, ACabinWalksEveryRowOfItsStateTable) {
    Toilet& cabin = *rig.cabins[0];
    Toilet& second = *rig.cabins[1];
    EXPECT_EQ(FlagsOf(cabin), kFree) << "the handler unlocks the first cabin";
    EXPECT_EQ(FlagsOf(second), kLocked);
    EXPECT_FALSE(second.sceneObject().activeSelf()) << "a locked cabin is not shown";
    EXPECT_EQ(cabin.toiletController.Get(), rig.station) << "found above it on the first frame";

    rig.station->reservationSpotHandler->UnlockNextSpot();
    EXPECT_EQ(FlagsOf(second), kFree) << "unlocked by the handler";

    cabin.ReserveToilet(true);
    EXPECT_EQ(FlagsOf(cabin), kInUse);
    ASSERT_EQ(rig.vault->GetCurrentCount(), 1);
    EXPECT_FLOAT_EQ(rig.vault->GetTotalMoneyValue(), ToiletRig::kProfit) << "reserving pays the profit";

    cabin.ReserveToilet(false);
    EXPECT_EQ(FlagsOf(cabin), kReleased) << "released, still unavailable";
    cabin.SetClean(false);
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(FlagsOf(cabin), kDirty);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{false, true, false})) << "ready to clean";
    EXPECT_EQ(rig.vault->GetCurrentCount(), 1) << "using and leaving pay nothing";

    cabin.Clicked();
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(FlagsOf(cabin), kCleaningOrdered);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{true, false, false})) << "waiting for the cleaner";

    cabin.StartToClean();
    const engine::Slider& slider = *rig.bars[0]->slider.Get();
    EXPECT_FLOAT_EQ(slider.value(), 0.0F);
    tw.StepSeconds(2.5);
    EXPECT_NEAR(slider.value(), 0.5F, 0.02F) << "half way through the 5 s of cleaning";
    EXPECT_TRUE(ShownSigns(*rig.bars[0]).progress);
    tw.StepSeconds(2.5 + kSignSeconds);
    EXPECT_FLOAT_EQ(slider.value(), 1.0F);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{})) << "the bar goes once the 5 s are over";
    EXPECT_EQ(FlagsOf(cabin), kCleaningOrdered) << "until the cleaner says it is clean";

    cabin.SetClean(true);
    EXPECT_EQ(FlagsOf(cabin), kFree) << "clean and available in the same call";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// The cleaning bar runs in game time: at half speed it takes 10 s of frames.
TEST_F(ToiletTest, TheCleaningBarRunsInGameTime) {
    constexpr int kFramesPerSecond = 60;
    Toilet& cabin = *rig.cabins[0];
    rig.UseCabin(0);
    cabin.Clicked();
    tw->time().SetTimeScale(0.5F);
    cabin.StartToClean();
    tw.Step(5 * kFramesPerSecond);
    EXPECT_NEAR(rig.bars[0]->slider->value(), 0.5F, 0.02F) << "2.5 s of game time in 5 s of frames";
    EXPECT_TRUE(ShownSigns(*rig.bars[0]).progress);
    tw.Step(5 * kFramesPerSecond - 10);
    EXPECT_TRUE(ShownSigns(*rig.bars[0]).progress) << "5 s of game time are not over yet";
    tw.Step(30);
    EXPECT_FLOAT_EQ(rig.bars[0]->slider->value(), 1.0F);
    EXPECT_FALSE(ShownSigns(*rig.bars[0]).progress);
}

// Taps on a clean cabin, free or in use, order nothing.
TEST_F(ToiletTest, TapsOnACleanCabinAreIgnored) {
    Toilet& cabin = *rig.cabins[0];
    cabin.Clicked();
    EXPECT_EQ(FlagsOf(cabin), kFree);
    cabin.ReserveToilet(true);
    cabin.Clicked();
    EXPECT_EQ(FlagsOf(cabin), kInUse);
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{}));
}

// A full vault: the dirty cabin's sign says so and taps are ignored; after the collection the sign is
// ready again and a tap orders cleaning. The sign follows the vault both ways while the cabin is dirty.
TEST_F(ToiletTest, TapsOnADirtyCabinWaitForTheFullVaultToBeCollected) {
    Toilet& cabin = *rig.cabins[0];
    rig.UseCabin(0);
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{false, true, false}));

    FillVault();
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{false, false, true})) << "switched when the vault filled";
    cabin.Clicked();
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(FlagsOf(cabin), kDirty) << "a tap while the vault is full is ignored";
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{false, false, true}));

    rig.vault->Collect();
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{false, true, false})) << "ready again after the collection";
    cabin.Clicked();
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(FlagsOf(cabin), kCleaningOrdered);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{true, false, false}));

    FillVault();
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{true, false, false}))
        << "once cleaning is ordered the sign no longer follows the vault";
}

// A cabin that becomes dirty while the vault is already full shows the vault-full sign at once.
TEST_F(ToiletTest, ACabinLeftDirtyBesideAFullVaultShowsTheVaultIsFull) {
    FillVault();
    rig.UseCabin(0);
    tw.StepSeconds(kSignSeconds);
    EXPECT_EQ(ShownSigns(*rig.bars[0]), (Signs{false, false, true}));
}

// Reserving pays the station's profit of the moment, once per reservation; leaving pays nothing.
TEST_F(ToiletTest, EachReservationPaysTheCurrentProfitOnce) {
    rig.UseCabin(0);
    EXPECT_EQ(rig.vault->GetCurrentCount(), 1);
    EXPECT_FLOAT_EQ(rig.vault->GetTotalMoneyValue(), ToiletRig::kProfit);
    rig.cabins[0]->Clicked();
    rig.cabins[0]->SetClean(true);
    rig.station->SetCurrentProfit(7.0F);
    rig.cabins[0]->ReserveToilet(true);
    rig.cabins[0]->ReserveToilet(false);
    EXPECT_EQ(rig.vault->GetCurrentCount(), 2);
    EXPECT_FLOAT_EQ(rig.vault->GetTotalMoneyValue(), ToiletRig::kProfit + 7.0F);
}

// With every cabin dirty nobody gets one, however many wait; a cleaned cabin is the next one given.
TEST_F(ToiletTest, ABlockWhoseCabinsAreAllDirtyGivesNoCabin) {
    rig.station->reservationSpotHandler->UnlockSpotMax();
    for (int i = 0; i < ToiletRig::kCabins; ++i) {
        rig.UseCabin(i);
    }
    for (int i = 0; i < 5; ++i) {
        rig.line->AddCustomer(tw->CreateObject("Waiting" + std::to_string(i)));
    }
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(rig.station->GetToilet(), nullptr);
    }
    rig.cabins[1]->Clicked();
    EXPECT_EQ(rig.station->GetToilet(), nullptr) << "ordered is not yet clean";
    rig.cabins[1]->SetClean(true);
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(rig.station->GetToilet(), rig.cabins[1]);
    }
}

// The random pick covers every free cabin.
TEST_F(ToiletTest, GetToiletPicksAmongTheFreeCabins) {
    rig.station->reservationSpotHandler->UnlockSpotMax();
    rig.UseCabin(2);
    std::set<Toilet*> given;
    for (int draw = 0; draw < 60; ++draw) {
        given.insert(rig.station->GetToilet());
    }
    EXPECT_EQ(given, (std::set<Toilet*>{rig.cabins[0], rig.cabins[1]}));
}

// A cabin whose cleaning was ordered is handed to one cleaner only; it is free for the next order once
// clean again.
TEST_F(ToiletTest, EachOrderedCabinGoesToOneCleaner) {
    rig.vault->currentMaxCount = 10;
    rig.station->reservationSpotHandler->UnlockSpotMax();
    EXPECT_EQ(rig.station->GetNeedToCleanToilet(), nullptr) << "nothing ordered";
    rig.UseCabin(0);
    rig.UseCabin(1);
    rig.UseCabin(2);
    EXPECT_EQ(rig.station->GetNeedToCleanToilet(), nullptr) << "dirty but not ordered";
    rig.cabins[0]->Clicked();
    rig.cabins[2]->Clicked();
    std::set<Toilet*> jobs{rig.station->GetNeedToCleanToilet(), rig.station->GetNeedToCleanToilet()};
    EXPECT_EQ(jobs, (std::set<Toilet*>{rig.cabins[0], rig.cabins[2]}));
    EXPECT_EQ(rig.station->GetNeedToCleanToilet(), nullptr) << "both jobs are taken";

    rig.cabins[0]->SetClean(true);
    rig.UseCabin(0);
    rig.cabins[0]->Clicked();
    EXPECT_EQ(rig.station->GetNeedToCleanToilet(), rig.cabins[0]) << "a new order is a new job";
}

TEST_F(ToiletTest, TheDoorSwingsOpenAndShut) {
    Toilet& cabin = *rig.cabins[0];
    const engine::Transform& door = cabin.door->transform();
    cabin.OpenDoor(true);
    tw.StepSeconds(Toilet::kDoorSeconds + 0.02);
    testsupport::ExpectNear(door.localEulerAngles(), {0.0F, 90.0F, 0.0F}, 0.01F);
    cabin.OpenDoor(false);
    tw.StepSeconds(Toilet::kDoorSeconds + 0.02);
    testsupport::ExpectNear(door.localEulerAngles(), {0.0F, 0.0F, 0.0F}, 0.01F);
}

// The block's timer: the first customer after 3 s and one every 10 s, each at the spawn point and sent
// to this block; at the spawner's limit the timer creates nobody.
TEST(ToiletSpawning, TheTimerSpawnsCustomersUpToTheSpawnersLimit) {
    TestWorld tw;
    ToiletRig rig;
    rig.Build(tw.world(), 2);
    tw.StepSeconds(2.9);
    EXPECT_TRUE(rig.spawner->customers.empty());
    tw.StepSeconds(0.2);
    ASSERT_EQ(rig.spawner->customers.size(), 1U);
    const Customer& first = *rig.spawner->customers.front().Get();
    EXPECT_EQ(first.toiletController.Get(), rig.station);
    testsupport::ExpectNear(first.transform().position(), rig.spawnPoint->transform().position());
    tw.StepSeconds(10.0);
    ASSERT_EQ(rig.spawner->customers.size(), 2U);
    EXPECT_FALSE(rig.station->CustomerSpawnable());
    const auto before = rig.spawner->customers;
    const std::size_t alive = tw->FindObjectsOfType<Customer>().size();
    tw.StepSeconds(20.0);
    EXPECT_EQ(rig.spawner->customers, before) << "the limit holds";
    EXPECT_EQ(tw->FindObjectsOfType<Customer>().size(), alive) << "nobody else was created";

    rig.station->RemoveCustomer(rig.spawner->customers.front());
    EXPECT_TRUE(rig.station->CustomerSpawnable()) << "a removed customer makes room";
}

// The arrivals at a stand ask whether the block takes customers: not while it is inactive; the block's
// own spawn ignores that.
TEST(ToiletSpawning, AnInactiveBlockTakesNoArrivalsButItsOwnSpawnStillWorks) {
    TestWorld tw;
    ToiletRig rig;
    rig.Build(tw.world());
    EXPECT_TRUE(rig.station->CustomerSpawnable());
    rig.station->sceneObject().SetActive(false);
    EXPECT_FALSE(rig.station->CustomerSpawnable());
    rig.station->SpawnCustomer();
    EXPECT_EQ(rig.spawner->customers.size(), 1U);
    rig.station->SpawnCustomer(glm::vec3(1.0F, 0.0F, 2.0F));
    ASSERT_EQ(rig.spawner->customers.size(), 2U);
    testsupport::ExpectNear(rig.spawner->customers.back()->transform().position(), {1.0F, 0.0F, 2.0F});
}

} // namespace
