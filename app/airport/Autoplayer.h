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
    // Drags in a row towards one world point before it is given up for a while.
    static constexpr int kMaxPans = 6;
    static constexpr double kGiveUpSeconds = 20.0;
    // World points this close are one target (a parked aircraft's centre does not move).
    static constexpr float kSameTargetDistance = 0.5F;
    // Frames a drag of the view lasts; a decision interval leaves the camera time to settle after it.
    static constexpr int kPanFrames = 10;

    // Adds the autoplayer to the world on an object that outlives scene loads.
    static Autoplayer& AddTo(engine::World& world);

protected:
    void Update() override;

private:
    enum class OfferKind { None, StationLevel, SideUpgrade, Expansion };
    enum class WorldTap { None, Panned, Tapped };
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
    // The world point of the station's clickable building.
    std::optional<glm::vec3> StationWorldPoint(const Workstation& station) const;
    // The centre of an element on a canvas in the world, if it is shown there.
    std::optional<glm::vec3> ElementWorldPoint(engine::SceneObject& element) const;
    // Taps the world point as a player would: one outside the open middle of the screen, under the bars and
    // buttons at its edges, is dragged into view first, and tapped at a later decision.
    WorldTap TapWorldPoint(engine::InputSystem& input, const glm::vec3& worldPoint);
    // Where a drag of the view may start near the middle: on open ground, not on a label or button.
    static glm::vec2 DragStart(engine::InputSystem& input, const glm::vec2& middle, const glm::vec2& spread);

    TutorialFollower tutorial_;
    double nextDecision_ = 0.0;
    // The station whose panel was tapped open, and when its button may be tapped.
    engine::Ref<Workstation> openedStation_;
    double panelReadyAt_ = 0.0;
    // The side upgrade whose menu was tapped open, or -1.
    int openedUpgrade_ = -1;
    // The world point being dragged into view and the drags made towards it; the last one given up, and
    // until when.
    std::optional<glm::vec3> panTarget_;
    int pansAtTarget_ = 0;
    std::optional<glm::vec3> givenUpTarget_;
    double givenUpUntil_ = 0.0;
};
