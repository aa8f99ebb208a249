/*
 * Loads the UiShop fixture scene into a test world and checks that what was authored there arrives
 * on live components: placed rectangles, widget fields, object references and bound operations.
 * Objects are found by path, and bound calls are observed through a counter on the Till object,
 * which both the button and the typewriter feed. Two tests run a frame after loading before they
 * inspect widgets; the one for inactive elements runs none, so it sees what loading alone
 * produces. Expected rectangles are x, y, width and height.
 */
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Typewriter.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Receives the bound calls. A running sum, unlike a plain call count, also shows which argument
// the scene passed.
class ClickCounter : public engine::Component {
public:
    int total = 0;
    void Add(int amount) { total += amount; }
};

testsupport::TestWorldOptions ShopOptions() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "ui";
    options.extraTypes = [](engine::TypeRegistry& registry) {
        // The scene refers to the type and its operation by these strings, so both must be
        // registered before LoadScene can resolve the component and its bindings.
        registry.Component<ClickCounter>("ClickCounter").Operation("Add", &ClickCounter::Add);
    };
    return options;
}

TEST(UiSceneLoading, AuthoredButtonCallsItsBoundOperation) {
    engine::LogCapture log;
    testsupport::TestWorld tw(ShopOptions());
    ASSERT_TRUE(tw.LoadScene("UiShop"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    tw.Step();

    auto* till = tw->Find("Till")->GetComponent<ClickCounter>();
    engine::SceneObject* buy = tw->Find("Canvas/BuyButton");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->GetComponent<engine::Button>()->onClick.PersistentCount(), 1U);
    EXPECT_EQ(buy->GetComponent<engine::Image>()->sprite, "button_green");
    auto* price = tw->Find("Canvas/BuyButton/Price")->GetComponent<engine::Text>();
    EXPECT_EQ(price->plainText(), "100");
    EXPECT_EQ(price->alignment, engine::TextAlignment::Center);
    // Spans x 775 to 1075 and y 80 to 200, so the tap at 900, 140 lands inside and adds 5, while
    // the one at 700, 140 falls to the left and adds nothing.
    EXPECT_TRUE(uitest::Near(buy->GetComponent<engine::RectTransform>()->WorldRect(), {775, 80, 300, 120}));

    engine::UiEventSystem events(tw.world());
    events.Tap({900.0F, 140.0F});
    EXPECT_EQ(till->total, 5);
    events.Tap({700.0F, 140.0F});
    EXPECT_EQ(till->total, 5);

    // Twice the reference resolution: the scaler doubles everything, so the button moves and grows.
    engine::Screen::Set(tw.world(), {2250, 4872});
    EXPECT_TRUE(uitest::Near(buy->GetComponent<engine::RectTransform>()->WorldRect(), {1550, 160, 600, 240}));
    // The first tap's point doubled, 900, 140 to 1800, 280, which lies inside the doubled
    // rectangle; the total goes from 5 to 10.
    events.Tap({1800.0F, 280.0F});
    EXPECT_EQ(till->total, 10);
}

TEST(UiSceneLoading, InactiveElementsArePlacedWhenTheSceneIsBuilt) {
    testsupport::TestWorld tw(ShopOptions());
    ASSERT_TRUE(tw.LoadScene("UiShop"));
    engine::SceneObject* canvas = tw->Find("Canvas");
    ASSERT_TRUE(canvas);
    engine::Transform* notice = canvas->transform().Find("LockedNotice");
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->Owner().activeSelf());
    // The top centre of the 1125 x 2436 screen, 100 below: read from the transform, never laid out by a
    // query.
    const glm::vec3 position = notice->position();
    EXPECT_FLOAT_EQ(position.x, 562.5F);
    EXPECT_FLOAT_EQ(position.y, 2336.0F);
}

TEST(UiSceneLoading, WidgetsTakeTheirAuthoredFieldsAndBindings) {
    engine::LogCapture log;
    testsupport::TestWorld tw(ShopOptions());
    ASSERT_TRUE(tw.LoadScene("UiShop"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    tw.Step();

    auto* slider = tw->Find("Canvas/Progress")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 5.0F) << "whole numbers";
    EXPECT_FALSE(slider->interactable);
    auto* fill = tw->Find("Canvas/Progress/Fill")->GetComponent<engine::Image>();
    EXPECT_EQ(slider->fillRect.Get(), fill->GetComponent<engine::RectTransform>());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25F);
    EXPECT_TRUE(
        uitest::Near(slider->GetComponent<engine::RectTransform>()->WorldRect(), {62.5F, 2096, 1000, 40}));

    auto* routes = tw->Find("Canvas/Tabs/Routes")->GetComponent<engine::Toggle>();
    auto* planes = tw->Find("Canvas/Tabs/Planes")->GetComponent<engine::Toggle>();
    EXPECT_EQ(routes->group()->ActiveToggle(), routes);
    EXPECT_FALSE(planes->isOn());
    EXPECT_EQ(planes->group()->toggleCount(), 2U);

    // Nine characters at 60 per second: shown after the ninth frame of typing.
    auto* typewriter = tw->Find("Canvas/Bubble")->GetComponent<engine::Typewriter>();
    auto* till = tw->Find("Till")->GetComponent<ClickCounter>();
    // The step after loading already typed one character, so seven more frames make eight. The
    // frame after that shows the ninth and fires the binding that adds 100.
    tw.Step(7);
    EXPECT_EQ(typewriter->revealedCharacters(), 8);
    EXPECT_EQ(till->total, 0);
    tw.Step();
    EXPECT_EQ(till->total, 100);
}

} // namespace
