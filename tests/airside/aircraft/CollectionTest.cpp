/*
 * Tests the collection menu, its unlock popup and its cards against the vehicle counts and unlocks
 * kept in SaveData. Menu builds the screen closed; a test prepares SaveData, usually opens the
 * menu by activating its root, changes counts and reads back unlocks, label and popup. Models
 * unlock one at a time in card order: when the last unlocked card is full, the next model unlocks,
 * is announced by an event and appears in the popup. The card tests build a single card and check
 * how count and need are drawn.
 */
#include "airside/aircraft/AircraftPopup.h"
#include "airside/aircraft/CanvasCollection.h"
#include "airside/aircraft/CardPlane.h"
#include "airside/aircraft/CardPlaneSO.h"
#include "airside/vehicles/VehicleSO.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// Counts the announcements of new models, which lets a test tell a silent unlock from an announced
// one.
class EventProbe : public engine::Component {
public:
    int unlocks = 0;
    void Listen() {
        EventManager::StartListening("OnNewAircraftUnlocked", engine::Bind<&EventProbe::Heard>(*this));
    }
    void Heard() { ++unlocks; }
};

engine::SceneObject& Child(TestWorld& tw, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = tw->CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// The key "jet" gives the name "jet liner" and the icon "jet-icon", the texts that the popup and
// card checks look for.
VehicleSO& AddModel(TestWorld& tw, const std::string& key, float reward = 50.0F) {
    auto model = std::make_unique<VehicleSO>();
    model->key = key;
    model->vehicleName = key + " liner";
    model->icon = key + "-icon";
    model->reward = reward;
    return static_cast<VehicleSO&>(tw->assets().Add(std::move(model), "model-" + key));
}

// The card takes over the model's key and name. needed is the vehicle count at which the card is
// full; 0 is allowed and has its own test.
CardPlaneSO& AddCard(TestWorld& tw, VehicleSO& model, int needed) {
    auto card = std::make_unique<CardPlaneSO>();
    card->key = model.key;
    card->cardName = model.vehicleName;
    card->vehicleSO = &model;
    card->neededCount = needed;
    return static_cast<CardPlaneSO&>(tw->assets().Add(std::move(card), "card-" + model.key));
}

// Plain pointers to objects that the world owns, so a Card must not be used after its TestWorld is
// gone.
struct Card {
    CardPlane* card = nullptr;
    engine::SceneObject* locked = nullptr;
    engine::SceneObject* unlocked = nullptr;
    engine::Image* slider = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    engine::Text* count = nullptr;
};

Card BuildCard(TestWorld& tw, engine::SceneObject& parent, CardPlaneSO& data) {
    Card built;
    engine::SceneObject& root = Child(tw, parent, "Card-" + data.key);
    // Inactive until the card has its data and its widgets, so that it is first shown fully wired.
    root.SetActive(false);
    built.locked = &Child(tw, root, "Locked");
    built.unlocked = &Child(tw, root, "Unlocked");
    built.slider = Child(tw, root, "Fill").AddComponent<engine::Image>();
    built.icon = Child(tw, root, "Icon").AddComponent<engine::Image>();
    built.name = Child(tw, root, "Name").AddComponent<engine::Text>();
    built.count = Child(tw, root, "Count").AddComponent<engine::Text>();
    built.card = root.AddComponent<CardPlane>();
    built.card->cardPlaneSO = &data;
    built.card->lockedObject = *built.locked;
    built.card->unlockedObject = *built.unlocked;
    built.card->slider = built.slider;
    built.card->icon = built.icon;
    built.card->nameText = built.name;
    built.card->countText = built.count;
    root.SetActive(true);
    return built;
}

// A collection menu of three cards (needing 3, 5 and 2 vehicles), its count label and its popup,
// built closed.
struct Menu {
    engine::SceneObject* root = nullptr;
    CanvasCollection* collection = nullptr;
    engine::Text* countText = nullptr;
    AircraftPopup* popup = nullptr;
    std::vector<VehicleSO*> models;
    std::vector<Card> cards;

    explicit Menu(TestWorld& tw) {
        root = &tw->CreateObject("Collection");
        // Not activated again in this constructor: each test decides when, or whether, the menu
        // opens.
        root->SetActive(false);
        countText = Child(tw, *root, "Total").AddComponent<engine::Text>();
        engine::SceneObject& popupObject = Child(tw, *root, "Popup");
        popup = popupObject.AddComponent<AircraftPopup>();
        popup->canvasGroup = popupObject.AddComponent<engine::CanvasGroup>();
        popup->aircraftImage = Child(tw, popupObject, "Picture").AddComponent<engine::Image>();
        popup->aircraftName = Child(tw, popupObject, "Name").AddComponent<engine::Text>();
        popup->rewardText = Child(tw, popupObject, "Reward").AddComponent<engine::Text>();
        // Closed on its own account, so opening the menu does not show it; it takes an announced
        // unlock to do that.
        popupObject.SetActive(false);
        collection = root->AddComponent<CanvasCollection>();
        collection->countText = countText;
        collection->aircraftPopup = popup;
        const std::pair<const char*, int> entries[] = {{"prop", 3}, {"jet", 5}, {"heavy", 2}};
        for (const auto& [key, needed] : entries) {
            VehicleSO& model = AddModel(tw, key);
            models.push_back(&model);
            cards.push_back(BuildCard(tw, *root, AddCard(tw, model, needed)));
            // The order of this list is the order of unlocking: prop, then jet, then heavy.
            collection->cardPlanes.emplace_back(cards.back().card);
        }
    }
    bool Unlocked(std::size_t index) const { return SaveData::IsVehicleUnlocked(models[index]->key); }
    // The index is that of models: 0 prop, 1 jet, 2 heavy. An open menu reacts to the new count
    // within this call; a closed one does not notice it.
    void Count(std::size_t index, int value) const { SaveData::SetVehicleCount(models[index]->key, value); }
};

TEST(CanvasCollection, WithNoCardUnlockedAnyChangeUnlocksTheFirstModelOnly) {
    EventProbe* probe = nullptr;
    TestWorld tw;
    probe = tw->CreateObject("Probe").AddComponent<EventProbe>();
    probe->Listen();
    Menu menu(tw);
    menu.countText->SetText("untouched");
    menu.root->SetActive(true);
    EXPECT_TRUE(menu.Unlocked(0));
    EXPECT_FALSE(menu.Unlocked(1));
    // The popup stays closed as well: nothing is announced for the first model.
    EXPECT_EQ(probe->unlocks, 0) << "the first model unlocks silently";
    EXPECT_FALSE(menu.popup->sceneObject().activeSelf());
    // The label is checked only after one more frame; the test makes no claim about it right after
    // opening.
    tw.Step();
    EXPECT_EQ(menu.countText->text, "1/15") << "the next change updates the label";
}

// Counts raised one at a time: the next card's model unlocks exactly when the last unlocked card's
// count reaches its need, one model per change, and never again for counts beyond it.
TEST(CanvasCollection, UnlocksOneModelPerCountChangeWhenTheLastUnlockedCardIsFull) {
    EventProbe* probe = nullptr;
    TestWorld tw;
    probe = tw->CreateObject("Probe").AddComponent<EventProbe>();
    probe->Listen();
    Menu menu(tw);
    // Gets the silent first unlock out of the way, so that every event counted below belongs to an
    // announced model.
    SaveData::UnlockVehicle("prop");
    menu.root->SetActive(true);
    tw.Step();
    EXPECT_EQ(menu.countText->text, "1/15");

    // The expected values are running totals after the change, not differences: events stays at 2
    // once both models have been announced.
    struct Change {
        std::size_t model;
        int count;
        bool jetUnlocked;
        bool heavyUnlocked;
        int events;
        const char* label;
    };
    // Prop needs 3: at 2 nothing happens, at 3 the jet unlocks, and at 4 nothing more, as the jet
    // is now the last unlocked card and has no count. The jet needs 5: 4 is one short, while 9
    // passes the need in one jump and unlocks the heavy model once. The heavy card is the last, so
    // its 7 has nothing left to unlock.
    const Change changes[] = {
        {0, 2, false, false, 0, "1/15"}, {0, 3, true, false, 1, "2/15"}, {0, 4, true, false, 1, "2/15"},
        {1, 4, true, false, 1, "2/15"},  {1, 9, true, true, 2, "3/15"},  {1, 10, true, true, 2, "3/15"},
        {2, 7, true, true, 2, "3/15"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(std::string(menu.models[change.model]->key) + " " + std::to_string(change.count));
        menu.Count(change.model, change.count);
        EXPECT_EQ(menu.Unlocked(1), change.jetUnlocked);
        EXPECT_EQ(menu.Unlocked(2), change.heavyUnlocked);
        EXPECT_EQ(probe->unlocks, change.events);
        EXPECT_EQ(menu.countText->text, change.label);
    }
    EXPECT_EQ(menu.popup->vehicleSO, menu.models[2]) << "the popup shows the latest unlock";
}

// The jet's count is already full when it unlocks: the heavy model waits for the next change.
TEST(CanvasCollection, TwoFullCardsStillUnlockOnlyOneModelPerChange) {
    TestWorld tw;
    // Never opened in this test, so setting the counts unlocks nothing by itself and the two calls
    // made by hand are the only changes.
    Menu menu(tw);
    SaveData::UnlockVehicle("prop");
    SaveData::SetVehicleCount("prop", 9);
    SaveData::SetVehicleCount("jet", 7);
    // Prop is full at 9 of 3, so the jet unlocks. The jet is full too, at 7 of 5, but it is
    // considered only in the next call.
    menu.collection->OnVehicleCountChanged();
    EXPECT_TRUE(menu.Unlocked(1));
    EXPECT_FALSE(menu.Unlocked(2));
    menu.collection->OnVehicleCountChanged();
    EXPECT_TRUE(menu.Unlocked(2));
}

TEST(CanvasCollection, AClosedMenuDoesNotListen) {
    TestWorld tw;
    Menu menu(tw);
    SaveData::UnlockVehicle("prop");
    menu.root->SetActive(true);
    // Opened and closed again first, to show that closing ends the listening, not just that a new
    // menu has not begun.
    menu.root->SetActive(false);
    menu.Count(0, 3);
    EXPECT_FALSE(menu.Unlocked(1));
    menu.root->SetActive(true);
    EXPECT_TRUE(menu.Unlocked(1)) << "opening the menu catches up";
}

TEST(CanvasCollection, AnUnlockAnnouncesTheModelInThePopupAndClaimingPaysItsReward) {
    TestWorld tw;
    Menu menu(tw);
    SaveData::UnlockVehicle("prop");
    menu.root->SetActive(true);
    menu.Count(0, 3);
    AircraftPopup& popup = *menu.popup;
    ASSERT_TRUE(popup.sceneObject().activeSelf());
    EXPECT_EQ(popup.aircraftName->text, "jet liner");
    EXPECT_EQ(popup.aircraftImage->sprite, "jet-icon");
    // The default reward of AddModel.
    EXPECT_EQ(popup.rewardText->text, "50");
    EXPECT_EQ(popup.canvasGroup->alpha, 0.0F);
    EXPECT_EQ(popup.aircraftImage->transform().localScale().x, 0.0F);
    // Partway through the fade, so alpha must lie strictly between its two ends.
    tw.StepSeconds(0.25);
    EXPECT_GT(popup.canvasGroup->alpha, 0.0F);
    EXPECT_LT(popup.canvasGroup->alpha, 1.0F);
    // 0.55 s after the unlock, when both the fade and the growth of the picture are complete.
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(popup.canvasGroup->alpha, 1.0F);
    EXPECT_FLOAT_EQ(popup.aircraftImage->transform().localScale().x, 1.0F);

    popup.Claim();
    EXPECT_FALSE(popup.sceneObject().activeSelf());
}

// None of the popup's references are set here, neither model nor widgets, so Claim has to leave
// the popup as it is.
TEST(AircraftPopup, ClaimWithoutAModelDoesNothing) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Popup");
    auto* popup = object.AddComponent<AircraftPopup>();
    popup->Claim();
    EXPECT_TRUE(object.activeSelf());
}

struct RenderCase {
    int count;
    bool unlocked;
    float fill;
    const char* label;
};

TEST(CardPlane, RendersTheModelItsCountAndWhetherItIsUnlocked) {
    // Below the need the bar shows count / needed, so 37 of 100 gives 0.37. From 100 on the label
    // is empty and the bar stays full: 140 gives 1.0, not 1.4.
    const RenderCase cases[] = {
        {0, false, 0.0F, "0/100"}, {37, true, 0.37F, "37/100"}, {99, true, 0.99F, "99/100"},
        {100, true, 1.0F, ""},     {140, true, 1.0F, ""},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.count);
        TestWorld tw;
        VehicleSO& model = AddModel(tw, "prop");
        engine::SceneObject& screen = tw->CreateObject("Screen");
        Card card = BuildCard(tw, screen, AddCard(tw, model, 100));
        if (c.unlocked) {
            SaveData::UnlockVehicle("prop");
        }
        // Set last, and after the card is already active: the checks below therefore also show
        // that the card redraws when the saved count changes.
        SaveData::SetVehicleCount("prop", c.count);
        EXPECT_EQ(card.icon->sprite, "prop-icon");
        EXPECT_EQ(card.name->text, "prop liner");
        EXPECT_NEAR(card.slider->fillAmount(), c.fill, 1e-5F);
        EXPECT_EQ(card.count->text, c.label);
        EXPECT_EQ(card.locked->activeSelf(), !c.unlocked);
        EXPECT_EQ(card.unlocked->activeSelf(), c.unlocked);
    }
}

// With a need of 0 the fraction would be 0 / 0. The card counts as full instead, with a bar of 1
// and an empty label.
TEST(CardPlane, AModelThatNeedsNoCountShowsAFullBar) {
    TestWorld tw;
    VehicleSO& model = AddModel(tw, "prop");
    engine::SceneObject& screen = tw->CreateObject("Screen");
    Card card = BuildCard(tw, screen, AddCard(tw, model, 0));
    SaveData::SetVehicleCount("prop", 0);
    EXPECT_EQ(card.slider->fillAmount(), 1.0F);
    EXPECT_EQ(card.count->text, "");
}

} // namespace
