#include "app/airport/Autoplayer.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/spawn/Spawner.h"
#include "economy/panel/ButtonHandlerWorkstation.h"
#include "economy/panel/PanelUI.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/CollectVault.h"
#include "economy/vault/Vault.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/SaveData.h"
#include "terminal/agents/ClickableObject.h"

namespace {

// A shown element's rectangle, if it is shown at its full size.
engine::RectTransform* ShownRect(engine::SceneObject& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect || !element.activeInHierarchy() || element.transform().localScale().x < 0.99F) {
        return nullptr;
    }
    return rect;
}

} // namespace

Autoplayer& Autoplayer::AddTo(engine::World& world) {
    engine::SceneObject& object = world.CreateObject("Autoplayer");
    world.DontDestroyOnLoad(object);
    return *object.AddComponent<Autoplayer>();
}

void Autoplayer::Update() {
    engine::InputSystem* input = world().GetSystem<engine::InputSystem>();
    const double now = world().time().time();
    if (!input || now < nextDecision_) {
        return;
    }
    nextDecision_ = now + kDecisionSeconds;
    if (Workstation* station = openedStation_.Get()) {
        if (now >= panelReadyAt_) {
            TapUpgradeButton(*input, *station);
        }
        return;
    }
    CollectFullVault(*input) || DispatchReadyAircraft(*input) || BuyCheapestLevel(*input) ||
        RequestAircraft(*input);
}

bool Autoplayer::CollectFullVault(engine::InputSystem& input) {
    for (CollectVault* control : world().FindObjectsOfType<CollectVault>()) {
        const Vault* vault = control->vault.Get();
        if (!vault || !vault->CheckIsMaxed()) {
            continue;
        }
        if (const auto point = ElementScreenPoint(control->sceneObject())) {
            input.Tap(*point);
            return true;
        }
    }
    return false;
}

bool Autoplayer::DispatchReadyAircraft(engine::InputSystem& input) {
    for (const Aircraft* aircraft : world().FindObjectsOfType<Aircraft>()) {
        const Workstation* station = aircraft->targetWorkstation.Get();
        if (aircraft->currentAircraftState != AircraftState::Ready || (station && station->IsVaultMaxed())) {
            continue;
        }
        const engine::Collider* body = aircraft->sceneObject().GetComponent<engine::Collider>();
        const glm::vec3 centre =
            body ? aircraft->transform().TransformPoint(body->center) : aircraft->transform().position();
        if (const auto point = ScreenPointOf(centre)) {
            input.Tap(*point);
            return true;
        }
    }
    return false;
}

bool Autoplayer::BuyCheapestLevel(engine::InputSystem& input) {
    Workstation* station = CheapestAffordableStation();
    if (!station) {
        return false;
    }
    const auto point = StationScreenPoint(*station);
    if (!point) {
        return false;
    }
    const PanelUI* panel = station->currentPanel.Get();
    if (!panel->isActive) {
        input.Tap(*point);
    }
    openedStation_ = *station;
    panelReadyAt_ = world().time().time() + kPanelSettleSeconds;
    return true;
}

bool Autoplayer::TapUpgradeButton(engine::InputSystem& input, Workstation& station) {
    openedStation_ = {};
    const PanelUI* panel = station.currentPanel.Get();
    if (!panel || !panel->isActive) {
        return false;
    }
    for (ButtonHandlerWorkstation* button : world().FindObjectsOfType<ButtonHandlerWorkstation>()) {
        if (button->workstation.Get() != &station || station.currentCost() > SaveData::Money()) {
            continue;
        }
        if (const auto point = ElementScreenPoint(button->sceneObject())) {
            input.Tap(*point);
        }
    }
    // Tapping the station again closes its panel, so that it covers no aircraft.
    if (const auto point = StationScreenPoint(station)) {
        input.Tap(*point);
    }
    return true;
}

bool Autoplayer::RequestAircraft(engine::InputSystem& input) {
    const Spawner* spawner = world().FindObjectOfType<Spawner>();
    if (!spawner || spawner->newlySpawned || !spawner->HasFreeSpotFor("aircraft")) {
        return false;
    }
    input.TapKey(engine::Key::R);
    return true;
}

Workstation* Autoplayer::CheapestAffordableStation() const {
    Workstation* cheapest = nullptr;
    const float money = SaveData::Money();
    for (Workstation* station : world().FindObjectsOfType<Workstation>()) {
        const bool offered = station->IsUnlocked() && !station->isWorkStationMaxed && station->currentPanel;
        if (offered && station->currentCost() <= money &&
            (!cheapest || station->currentCost() < cheapest->currentCost())) {
            cheapest = station;
        }
    }
    return cheapest;
}

std::optional<glm::vec2> Autoplayer::ScreenPointOf(const glm::vec3& worldPoint) const {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) {
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
    if (screen.z <= 0.0F) {
        return std::nullopt;
    }
    return glm::vec2(screen.x, screen.y);
}

// Where the UI hit test finds an element's centre: screen pixels already on a screen-space canvas,
// through the camera on a canvas in the world.
std::optional<glm::vec2> Autoplayer::ElementScreenPoint(engine::SceneObject& element) const {
    engine::RectTransform* rect = ShownRect(element);
    if (!rect) {
        return std::nullopt;
    }
    const auto* canvas = element.GetComponentInParent<engine::Canvas>();
    if (!canvas || canvas->isScreenSpace()) {
        return rect->WorldRect().center();
    }
    const auto corners = rect->WorldCorners();
    return ScreenPointOf((corners[0] + corners[2]) * 0.5F);
}

std::optional<glm::vec2> Autoplayer::StationScreenPoint(const Workstation& station) const {
    const ClickableObject* clickable = station.sceneObject().GetComponentInChildren<ClickableObject>();
    if (!clickable) {
        return std::nullopt;
    }
    const engine::Collider* body = clickable->sceneObject().GetComponent<engine::Collider>();
    const engine::Transform& place = clickable->transform();
    return ScreenPointOf(body ? place.TransformPoint(body->center) : place.position());
}
