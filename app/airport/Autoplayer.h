#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class InputSystem;
class SceneObject;
} // namespace engine

class Workstation;

// A simple player for unattended runs: it collects full vaults, dispatches ready aircraft, buys the
// cheapest station level it can afford and asks for an aircraft whenever a stand is free. Every action
// is a tap or a key press given to the input system, so a run goes through the same buttons, ray casts
// and shortcuts as a player's. It lives across scene loads and acts at most once per decision interval,
// leaving the game time to answer each tap.
class Autoplayer : public engine::Component {
public:
    static constexpr float kDecisionSeconds = 0.25F;
    // A station's panel grows for a moment after it opens; its button is tapped once it stands.
    static constexpr float kPanelSettleSeconds = 0.3F;

    // Adds the autoplayer to the world on an object that outlives scene loads.
    static Autoplayer& AddTo(engine::World& world);

protected:
    void Update() override;

private:
    bool CollectFullVault(engine::InputSystem& input);
    bool DispatchReadyAircraft(engine::InputSystem& input);
    bool BuyCheapestLevel(engine::InputSystem& input);
    bool RequestAircraft(engine::InputSystem& input);
    bool TapUpgradeButton(engine::InputSystem& input, Workstation& station);
    // The station's cheapest affordable level, if any station offers one.
    Workstation* CheapestAffordableStation() const;
    // Where the world point lies on the screen, if the main camera sees it.
    std::optional<glm::vec2> ScreenPointOf(const glm::vec3& worldPoint) const;
    std::optional<glm::vec2> ElementScreenPoint(engine::SceneObject& element) const;
    // The screen point of the station's clickable building.
    std::optional<glm::vec2> StationScreenPoint(const Workstation& station) const;

    double nextDecision_ = 0.0;
    // The station whose panel was tapped open, and when its button may be tapped.
    engine::Ref<Workstation> openedStation_;
    double panelReadyAt_ = 0.0;
};
