/*
 * Drives taps through the input system and counts how often the board's click event fires. The
 * fixture hooks a counter onto the event and projects world positions through the main camera, so
 * each tap takes the path from screen point to clicked object. Helpers step the world after a tap,
 * which lets a test read the counter straight away. The counter is not reset within a test, so
 * expectations are running totals.
 */
#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "terminal/agents/ClickableObject.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// The information board of the terminal fixture, tapped through the main camera. A trigger volume
// stands between the camera and the board; a glass pane and a full-screen UI blocker can be switched
// on.
class ScenarioTapOnInfoBoard : public ::testing::Test {
protected:
    void SetUp() override {
        agenttest::LoadVisitorGraph(tw);
        ASSERT_TRUE(tw.LoadScene("AgentHall"));
        board = tw->Find("InfoBoard");
        clickable = board->GetComponent<ClickableObject>();
        clickable->clickEvent.AddListener(engine::Listener<>::Function([this] { ++clicks; }));
        tw.Step();
    }

    glm::vec2 ScreenPointOf(const glm::vec3& world) {
        const glm::vec3 screen = engine::Camera::main(tw.world())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    void TapAt(const glm::vec2& point) {
        tw->GetSystem<engine::InputSystem>()->Tap(point);
        tw.Step(2);
    }

    // Compares names of the active scene's root objects only, so an object lower in the hierarchy
    // gives nullptr. Walking the roots also reaches a switched-off object such as the glass pane,
    // which Find skips.
    engine::SceneObject* Hidden(const std::string& path) {
        for (engine::SceneObject* root : tw->scenes().activeScene().RootObjects()) {
            if (root->name() == path) {
                return root;
            }
        }
        return nullptr;
    }

    int clicks = 0;
    TestWorld tw{agenttest::AgentWorld()};
    engine::SceneObject* board = nullptr;
    ClickableObject* clickable = nullptr;
};

TEST_F(ScenarioTapOnInfoBoard, ATapOnTheBoardInvokesItsEventOnceThroughTheTriggerInFront) {
    TapAt(ScreenPointOf(board->transform().position()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScenarioTapOnInfoBoard, TapsThatDoNotReachTheBoardFirstInvokeNothing) {
    enum class Arrange { Nothing, Glass, Ui, Disabled, OtherLayers };
    struct Case {
        const char* what;
        Arrange arrange;
        glm::vec3 aim;
    };
    // The first two cases aim away from the board. The other four aim straight at it, each with a
    // single obstacle, so a click there points to that obstacle being ignored.
    const Case cases[] = {
        {"beside the board", Arrange::Nothing, {-8, 1, -6}},
        {"on the counter behind", Arrange::Nothing, {0, 2, 2}},
        {"through a glass pane", Arrange::Glass, {-4, 1, -6}},
        {"under the UI", Arrange::Ui, {-4, 1, -6}},
        {"while disabled", Arrange::Disabled, {-4, 1, -6}},
        {"outside its layers", Arrange::OtherLayers, {-4, 1, -6}},
    };
    engine::SceneObject* glass = Hidden("Glass");
    engine::SceneObject& blocker = tw->Find("Overlay")->transform().GetChild(0)->Owner();
    ASSERT_NE(glass, nullptr);
    for (const Case& c : cases) {
        glass->SetActive(c.arrange == Arrange::Glass);
        blocker.SetActive(c.arrange == Arrange::Ui);
        clickable->SetEnabled(c.arrange != Arrange::Disabled);
        clickable->clickMask =
            c.arrange == Arrange::OtherLayers ? engine::LayerMask::Layer(9) : engine::LayerMask::Everything();
        TapAt(ScreenPointOf(c.aim));
        EXPECT_EQ(clicks, 0) << c.what;
    }
    // With all obstacles removed, the same board has to answer. This shows that the zeros above
    // came from the obstacles and not from a listener or camera that had stopped working.
    glass->SetActive(false);
    blocker.SetActive(false);
    clickable->SetEnabled(true);
    clickable->clickMask = engine::LayerMask::Everything();
    TapAt(ScreenPointOf(board->transform().position()));
    EXPECT_EQ(clicks, 1) << "and afterwards it still answers";
}

} // namespace
