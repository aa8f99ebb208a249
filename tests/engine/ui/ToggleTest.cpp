/*
 * Tests toggles that share a group, and one taken out of its group. Build lays out three tabs with
 * the first one on and writes each state change to a journal, so tests can check the order of
 * events as well as the final states. Taps go through a UiEventSystem at points inside a chosen
 * tab. The allowSwitchOff flag decides whether the group may end up with no toggle on.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// Toggles are stored from left to right, so an index matches both the number in the name and the
// position. The listeners append to the journal by reference, so the row must outlive any event
// and must not be moved.
struct ToggleRow {
    engine::ToggleGroup* group = nullptr;
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> journal;
};

// Three toggles side by side at x = 0, 100, 200 (each 100 x 100), in one group; only the first is on.
void Build(engine::World& world, ToggleRow& row, bool allowSwitchOff) {
    engine::Canvas& canvas = uitest::MakeCanvas(world, "Canvas");
    engine::RectTransform& tabs =
        uitest::MakeElement(canvas.sceneObject(), "Tabs", uitest::At(0, 0, 300, 100));
    row.group = &uitest::AddTo<engine::ToggleGroup>(tabs);
    row.group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Tab" + std::to_string(i);
        engine::RectTransform& rect =
            uitest::MakeElement(tabs.sceneObject(), name, uitest::At(100.0F * i, 0, 100, 100));
        uitest::AddTo<engine::Image>(rect);
        auto& toggle = uitest::AddTo<engine::Toggle>(rect);
        // The initial state is set silently and before the listener exists, so the journal starts
        // empty and holds only what the test itself causes.
        toggle.SetIsOnWithoutNotify(i == 0);
        toggle.SetGroup(row.group);
        // The name is captured by value because it is local to one pass of the loop, while the row
        // is shared by all three listeners.
        toggle.onValueChanged.AddListener(engine::Listener<bool>::Function(
            [&row, name](bool on) { row.journal.push_back(name + (on ? " on" : " off")); }));
        row.toggles.push_back(&toggle);
    }
}

// Collects the states in tab order, so one comparison also catches a second toggle that was left
// on.
std::vector<bool> States(const ToggleRow& row) {
    std::vector<bool> states;
    for (const engine::Toggle* toggle : row.toggles) {
        states.push_back(toggle->isOn());
    }
    return states;
}

TEST(ToggleGroup, TappingAnotherToggleSwitchesTheFirstOff) {
    TestWorld tw;
    ToggleRow row;
    Build(tw.world(), row, false);
    engine::UiEventSystem events(tw.world());
    events.Tap({150.0F, 50.0F});
    EXPECT_EQ(States(row), (std::vector<bool>{false, true, false}));
    // The old toggle reports off before the new one reports on, so listeners never hear of two
    // active tabs.
    EXPECT_EQ(row.journal, (std::vector<std::string>{"Tab0 off", "Tab1 on"}));
    EXPECT_EQ(row.group->ActiveToggle(), row.toggles[1]);
}

TEST(ToggleGroup, LastToggleOnStaysOnUnlessSwitchOffIsAllowed) {
    // Each setting gets its own world and row, so the second pass starts with the first tab on
    // again and an empty journal.
    for (const bool allowSwitchOff : {false, true}) {
        TestWorld tw;
        ToggleRow row;
        Build(tw.world(), row, allowSwitchOff);
        engine::UiEventSystem events(tw.world());
        // This taps the tab that is already on. Without switch-off it stays on and the journal
        // stays empty; with it, the tab goes off and writes one entry.
        events.Tap({50.0F, 50.0F});
        EXPECT_EQ(row.toggles[0]->isOn(), !allowSwitchOff) << allowSwitchOff;
        EXPECT_EQ(row.journal.size(), allowSwitchOff ? 1U : 0U) << allowSwitchOff;
    }
}

TEST(ToggleGroup, GroupWithoutSwitchOffStartsWithOneToggleOn) {
    TestWorld tw;
    ToggleRow row;
    Build(tw.world(), row, false);
    // The flag is lifted for a moment so that the only active toggle can be cleared, which puts
    // the group in a state that its rule forbids.
    row.group->allowSwitchOff = true;
    row.toggles[0]->SetIsOnWithoutNotify(false);
    row.group->allowSwitchOff = false;
    // Setting the flag back does not pick a toggle by itself. The frame stepped next does, and it
    // picks the first one.
    ASSERT_EQ(row.group->ActiveToggle(), nullptr);
    tw.Step();
    EXPECT_EQ(States(row), (std::vector<bool>{true, false, false}));
}

TEST(Toggle, WithoutAGroupATapFlipsIt) {
    TestWorld tw;
    ToggleRow row;
    Build(tw.world(), row, false);
    engine::Toggle& loose = *row.toggles[2];
    // Outside the group this toggle can go on while the first tab is on, and off again with no
    // replacement. Its third tap comes after interactable is cleared, so it adds no entry.
    loose.SetGroup(nullptr);
    engine::UiEventSystem events(tw.world());
    events.Tap({250.0F, 50.0F});
    events.Tap({250.0F, 50.0F});
    loose.interactable = false;
    events.Tap({250.0F, 50.0F});
    EXPECT_EQ(row.journal, (std::vector<std::string>{"Tab2 on", "Tab2 off"}));
    EXPECT_TRUE(row.toggles[0]->isOn()) << "the group is not touched";
}

} // namespace
