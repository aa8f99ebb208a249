#pragma once

#include "app/airport/TutorialFollower.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class Button;
class InputSystem;
class SceneObject;
} // namespace engine

class Workstation;

// A simple player for unattended runs. While a tutorial runs it follows the tutorial's hand; then it claims
// the collection's rewards, closes menus left open, claims finished tasks, collects full vaults, dispatches
// ready aircraft and waiting rental cars, orders the cleaning of dirty cabins, starts the income boost
// whenever it can, buys the cheapest thing it can afford (a station level, a side upgrade or the next
// expansion) and asks for an aircraft whenever a stand is free. Every action is a tap or a key press given to
// the input system, so a run goes through the same buttons, ray casts and shortcuts as a player's. It lives
// across scene loads and acts at most once per decision interval, leaving the game time to answer each tap.
class Autoplayer : public engine::Component {
public:
    static constexpr float kDecisionSeconds = 0.25F;
    // A station's panel grows for a moment after it opens; its button is tapped once it stands.
    static constexpr float kPanelSettleSeconds = 0.3F;
    // Where on a cabin's tap volume it is tapped, as a fraction of its height above the centre.
    static constexpr float kCabinTapHeight = 0.4F;

    // Adds the autoplayer to the world on an object that outlives scene loads.
    static Autoplayer& AddTo(engine::World& world);

protected:
    void Update() override;

private:
    enum class OfferKind { None, StationLevel, SideUpgrade, Expansion };
    struct Offer {
        OfferKind kind = OfferKind::None;
        float price = 0.0F;
        Workstation* station = nullptr;
        int index = -1;
    };

    bool ClaimCollectionReward(engine::InputSystem& input);
    // A menu left open (the completion panel, a collection menu) covers the level: it is closed.
    bool CloseOpenMenu(engine::InputSystem& input);
    bool ClaimFinishedTask(engine::InputSystem& input);
    bool StartIncomeBoost(engine::InputSystem& input);
    bool BuyCheapestOffer(engine::InputSystem& input);
    bool OpenSideUpgradeMenu(engine::InputSystem& input, int index);
    void TapSideUpgradeRow(engine::InputSystem& input, int index);
    bool TapExpansionButton(engine::InputSystem& input, int index);
    // The visible button that buys expansion index, if any.
    engine::Button* ExpansionButton(int index) const;
    Offer CheapestOffer() const;
    bool CollectFullVault(engine::InputSystem& input);
    bool DispatchReadyAircraft(engine::InputSystem& input);
    // Taps a rental car waiting to be sent off, while its station's vault has room.
    bool SendWaitingCar(engine::InputSystem& input);
    // Taps a dirty cabin whose cleaning is not ordered yet, while its station's vault has room.
    bool OrderCleaning(engine::InputSystem& input);
    bool BuyStationLevel(engine::InputSystem& input, Workstation& station);
    bool RequestAircraft(engine::InputSystem& input);
    bool TapUpgradeButton(engine::InputSystem& input, Workstation& station);
    // The station's cheapest affordable level, if any station offers one.
    Workstation* CheapestAffordableStation() const;
    // Where the world point lies on the screen, if the main camera sees it.
    std::optional<glm::vec2> ScreenPointOf(const glm::vec3& worldPoint) const;
    std::optional<glm::vec2> ElementScreenPoint(engine::SceneObject& element) const;
    // Taps the button if it takes a tap now and is shown where a tap reaches it.
    bool TapButton(engine::InputSystem& input, engine::Button* button) const;
    // The screen point of the station's clickable building.
    std::optional<glm::vec2> StationScreenPoint(const Workstation& station) const;
    bool BuildingOnScreen(const Workstation& station) const;

    TutorialFollower tutorial_;
    double nextDecision_ = 0.0;
    // The station whose panel was tapped open, and when its button may be tapped.
    engine::Ref<Workstation> openedStation_;
    double panelReadyAt_ = 0.0;
    // The side upgrade whose menu was tapped open, or -1.
    int openedUpgrade_ = -1;
};
