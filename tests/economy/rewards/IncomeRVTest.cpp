/*
 * Checks a timed boost that doubles the profit of its workstations, counts down once a second on a
 * label and a bar, then rests before it can be started again. BoostRig wires one station, a button
 * and the two display elements to the boost. The tests start it through OnClick or OnRewarded and
 * step the world's clock to move the countdown on.
 */
#include "economy/rewards/IncomeRV.h"
#include "economy/stations/Workstation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/economy/tasks/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

TEST(IncomeRV, TimeLeftReadsMinutesAndTwoDigitSeconds) {
    // Seconds are padded, so 9 gives 0:09, while minutes are not: 2999 is 49 * 60 + 59. Zero gives
    // an empty label, not 0:00.
    const std::vector<std::pair<float, std::string>> cases = {
        {299.0F, "4:59"}, {298.0F, "4:58"}, {300.0F, "5:00"}, {61.0F, "1:01"}, {60.0F, "1:00"},
        {59.0F, "0:59"},  {9.0F, "0:09"},   {1.0F, "0:01"},   {0.0F, ""},      {2999.0F, "49:59"},
    };
    for (const auto& [seconds, label] : cases) {
        EXPECT_EQ(IncomeRV::FormatTimeLeft(seconds), label) << seconds;
    }
}

struct BoostRig {
    explicit BoostRig(TestWorld& tw) : station(&tasktest::MakeStation(tw.world(), "Checkin")) {
        engine::SceneObject& object = tw->CreateObject("Boost");
        // The object stays inactive until all the fields are set, so the boost is first switched
        // on fully wired.
        object.SetActive(false);
        boost = object.AddComponent<IncomeRV>();
        boost->button = object.AddComponent<engine::Button>();
        boost->timeLeftSlider = tasktest::Child(object, "Bar").AddComponent<engine::Image>();
        boost->timeLeftText = tasktest::Child(object, "Label").AddComponent<engine::Text>();
        boost->workstations = {station};
        object.SetActive(true);
        tw.Step();
    }
    std::string Label() const { return boost->timeLeftText->text; }
    float Fill() const { return boost->timeLeftSlider->fillAmount(); }

    Workstation* station;
    IncomeRV* boost = nullptr;
};

TEST(IncomeRV, ATapDoublesProfitForFiveMinutesThenTheButtonRestsForThree) {
    TestWorld tw;
    BoostRig rig(tw);
    ASSERT_FLOAT_EQ(rig.station->currentProfit(), 5.0F);
    rig.boost->OnClick();
    // The first second is taken off at the tap itself: 300 becomes 299 before any frame has run.
    EXPECT_EQ(rig.Label(), "4:59");
    EXPECT_NEAR(rig.Fill(), 299.0F / 300.0F, 1e-5F);
    EXPECT_FLOAT_EQ(rig.station->currentProfit(), 10.0F);
    tw.StepSeconds(1.05);
    EXPECT_EQ(rig.Label(), "4:58");
    EXPECT_NEAR(rig.Fill(), 298.0F / 300.0F, 1e-5F);
    rig.boost->OnClick();
    EXPECT_FLOAT_EQ(rig.boost->secondsLeft, 298.0F) << "a running boost ignores taps";

    // Each wait ends on the first frame after its second, so the countdown may run a few frames long.
    std::vector<std::string> labels = {"4:59", "4:58"};
    // Steps back over the 1.05 s already run to recover the moment of the tap.
    const double boostStart = tw->time().time() - 1.05;
    // The 320 s limit keeps a boost that never ends from hanging the test.
    while (rig.boost->isRunning && tw->time().time() - boostStart < 320.0) {
        EXPECT_FLOAT_EQ(rig.station->currentProfit(), 10.0F);
        tw.Step();
        if (rig.Label() != labels.back()) {
            labels.push_back(rig.Label());
        }
    }
    const double boostSeconds = tw->time().time() - boostStart;
    EXPECT_GE(boostSeconds, 300.0);
    // With 300 waits that each overrun by at most a frame of 1/60 s, the excess stays near 5 s.
    EXPECT_LE(boostSeconds, 306.0);
    // 299 labels from 4:59 down to 0:01, plus the empty one at zero. Entry i shows 299 - i
    // seconds, so entry 59 is 240 s, or 4:00.
    ASSERT_EQ(labels.size(), 300U);
    EXPECT_EQ(labels[59], "4:00");
    EXPECT_EQ(labels[298], "0:01");
    EXPECT_EQ(labels[299], "");
    EXPECT_FLOAT_EQ(rig.station->currentProfit(), 5.0F);
    EXPECT_TRUE(rig.boost->isCoolDown);
    EXPECT_FALSE(rig.boost->button->interactable);
    rig.boost->OnClick();
    EXPECT_FLOAT_EQ(rig.station->currentProfit(), 5.0F) << "no boost while cooling down";

    const double coolDownStart = tw->time().time();
    while (!rig.boost->button->interactable && tw->time().time() - coolDownStart < 200.0) {
        tw.Step();
    }
    const double coolDownSeconds = tw->time().time() - coolDownStart;
    EXPECT_GE(coolDownSeconds, 179.9);
    EXPECT_LE(coolDownSeconds, 184.0);
    EXPECT_FALSE(rig.boost->isCoolDown);
    rig.boost->OnClick();
    EXPECT_FLOAT_EQ(rig.station->currentProfit(), 10.0F);
}

TEST(IncomeRV, ExtraRewardsAddTimeUpToTheCap) {
    TestWorld tw;
    BoostRig rig(tw);
    rig.boost->maxSeconds = 700.0F;
    rig.boost->OnRewarded(true);
    rig.boost->OnRewarded(true);
    // 300 - 1 + 300 = 599. A third reward would make 899 and is cut to the cap of 700.
    EXPECT_FLOAT_EQ(rig.boost->secondsLeft, 599.0F);
    rig.boost->OnRewarded(true);
    EXPECT_FLOAT_EQ(rig.boost->secondsLeft, 700.0F);
    rig.boost->OnRewarded(false);
    EXPECT_FLOAT_EQ(rig.boost->secondsLeft, 700.0F);
    tw.StepSeconds(1.05);
    EXPECT_EQ(rig.Label(), "11:39");
    // A tenth of 700 is 70 s, so with 699 s left the bar is still full.
    EXPECT_FLOAT_EQ(rig.Fill(), 1.0F) << "the bar shows only the last tenth of the cap";
}

} // namespace
