/*
 * Plays the game through its input system, with taps, drags and keys, instead of calling the
 * game's actions directly. Update makes one decision per interval: a running tutorial comes first,
 * then a panel or menu opened earlier, then the first action in a fixed order that finds something
 * to do. Purchases inside a panel or menu take two decisions, one to open it and a later one to
 * tap and close it; openedStation_, openedUpgrade_ and panelReadyAt_ carry the state between them.
 * Targets in the world go through TapWorldPoint, which drags the camera towards them until they
 * can be tapped.
 */
#include "app/airport/Autoplayer.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/aircraft/AircraftPopup.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpot.h"
#include "airside/traffic/Car.h"
#include "economy/panel/ButtonHandlerWorkstation.h"
#include "economy/panel/PanelUI.h"
#include "economy/rewards/IncomeRV.h"
#include "economy/rewards/PurchaseSystem.h"
#include "economy/rewards/Purchaser.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/SideUpgradeUI.h"
#include "economy/stars/SideUpgradesUI.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MultiMiniTaskUI.h"
#include "economy/vault/CollectVault.h"
#include "economy/vault/Vault.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/SaveData.h"
#include "framework/ui/CanvasObject.h"
#include "framework/ui/UIButton.h"
#include "terminal/agents/ClickableObject.h"
#include "terminal/toilets/Toilet.h"
#include "terminal/toilets/ToiletController.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A shown element's rectangle, if it is shown at its full size.
engine::RectTransform* ShownRect(engine::SceneObject& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    // An element in the middle of a scale animation, at 0.5 say, counts as not shown. The limit
    // lies just under 1 so that rounding does not hide a full-sized one.
    if (!rect || !element.activeInHierarchy() || element.transform().localScale().x < 0.99F) {
        return nullptr;
    }
    return rect;
}

// Whether the button takes a tap now.
bool Tappable(const engine::Button* button) {
    return button && button->interactable && button->sceneObject().activeInHierarchy();
}

// The close button of a menu: its window's "Close".
engine::Button* CloseButtonOf(const CanvasObject* menu) {
    engine::Transform* close = menu ? menu->transform().Find("Window/Close") : nullptr;
    return close ? close->Owner().GetComponent<engine::Button>() : nullptr;
}

// The middle of a vehicle's tap volume.
glm::vec3 CentreOf(const engine::SceneObject& vehicle) {
    // The collider's centre is in the vehicle's own space and has to be transformed. Without a
    // collider the vehicle's position has to do.
    const auto* body = vehicle.GetComponent<engine::Collider>();
    return body ? vehicle.transform().TransformPoint(body->center) : vehicle.transform().position();
}

} // namespace

Autoplayer& Autoplayer::AddTo(engine::World& world) {
    engine::SceneObject& object = world.CreateObject("Autoplayer");
    // The object outlives a change of scene, so what it remembers of a scene may be gone later;
    // Update therefore asks the station reference again at each decision.
    world.DontDestroyOnLoad(object);
    return *object.AddComponent<Autoplayer>();
}

void Autoplayer::Update() {
    engine::InputSystem* input = world().GetSystem<engine::InputSystem>();
    const double now = world().time().time();
    if (!input || now < nextDecision_) {
        return;
    }
    // Set before any branch returns, so that every outcome, even one that does nothing, waits a
    // full interval.
    nextDecision_ = now + kDecisionSeconds;
    if (TutorialFollower::IsRunning(world())) {
        tutorial_.Follow(world(), *input);
        return;
    }
    // While a panel is open nothing else is tried, not even during the settling time, since other
    // taps could land on the panel. A station that has vanished gives null here and play goes on.
    if (Workstation* station = openedStation_.Get()) {
        if (now >= panelReadyAt_) {
            TapUpgradeButton(*input, *station);
        }
        return;
    }
    // Index 0 is a valid upgrade, so -1 stands for none.
    if (openedUpgrade_ >= 0) {
        if (now >= panelReadyAt_) {
            TapSideUpgradeRow(*input, openedUpgrade_);
        }
        return;
    }
    // The chain stops at the first action that returns true, so the order is the priority. Vaults
    // come before aircraft, cars and cleaning because those three pass over a station whose vault
    // is full. Spending comes after collecting, and calling a new aircraft comes last.
    ClaimCollectionReward(*input) || CloseOpenMenu(*input) || ClaimFinishedTask(*input) ||
        CollectFullVault(*input) || DispatchReadyAircraft(*input) || SendWaitingCar(*input) ||
        OrderCleaning(*input) || StartIncomeBoost(*input) || BuyCheapestOffer(*input) ||
        RequestAircraft(*input);
}

bool Autoplayer::ClaimCollectionReward(engine::InputSystem& input) {
    for (AircraftPopup* popup : world().FindObjectsOfType<AircraftPopup>()) {
        if (popup->sceneObject().activeInHierarchy() &&
            TapButton(input, popup->sceneObject().GetComponentInChildren<engine::Button>())) {
            return true;
        }
    }
    return false;
}

// The topmost open menu first: a tap on the close button of one beneath would land on the one above.
// Of two canvases in the same sorting order the later one is drawn, and hit, on top.
bool Autoplayer::CloseOpenMenu(engine::InputSystem& input) {
    engine::Button* topmost = nullptr;
    int topOrder = std::numeric_limits<int>::min();
    for (CanvasObject* menu : world().FindObjectsOfType<CanvasObject>()) {
        engine::Button* close = CloseButtonOf(menu);
        const auto* canvas = menu->sceneObject().GetComponent<engine::Canvas>();
        const int order = canvas ? canvas->sortingOrder : 0;
        // Starting from the smallest int lets any order win the first comparison, and >= lets a
        // later menu win a tie: with orders 2, 5 and 5 the third is closed. With no tappable close
        // button topmost stays null, which TapButton answers with false.
        if (Tappable(close) && order >= topOrder) {
            topmost = close;
            topOrder = order;
        }
    }
    return TapButton(input, topmost);
}

bool Autoplayer::ClaimFinishedTask(engine::InputSystem& input) {
    for (MultiMiniTaskUI* row : world().FindObjectsOfType<MultiMiniTaskUI>()) {
        const engine::CanvasGroup* claimFace = row->claimGroup.Get();
        // The claim face has to be almost fully opaque, so a row still fading in is left for a
        // later decision.
        if (claimFace && claimFace->alpha >= 0.99F && TapButton(input, row->claimButton.Get())) {
            return true;
        }
    }
    return false;
}

bool Autoplayer::StartIncomeBoost(engine::InputSystem& input) {
    for (IncomeRV* boost : world().FindObjectsOfType<IncomeRV>()) {
        if (!boost->isRunning && !boost->isCoolDown && TapButton(input, boost->button.Get())) {
            return true;
        }
    }
    return false;
}

Autoplayer::Offer Autoplayer::CheapestOffer() const {
    Offer best;
    const float money = SaveData::Money();
    const auto consider = [&best, money](Offer offer) {
        // The strict comparison keeps the earlier offer on a tie. With 100 in money, a station
        // level at 80, a side upgrade at 60 and an expansion at 60, the side upgrade wins.
        if (offer.price <= money && (best.kind == OfferKind::None || offer.price < best.price)) {
            best = offer;
        }
    };
    if (Workstation* station = CheapestAffordableStation()) {
        consider({OfferKind::StationLevel, station->currentCost(), station, -1});
    }
    if (const SideUpgradeSystem* upgrades = world().FindObjectOfType<SideUpgradeSystem>()) {
        for (std::size_t i = 0; i < upgrades->sideUpgrades.size(); ++i) {
            const SideUpgrade& upgrade = upgrades->sideUpgrades[i];
            if (!upgrade.isPurchased && upgrade.WorkstationUnlocked()) {
                // The position in the system's list is kept, because TapSideUpgradeRow later looks
                // up the menu row by the same index.
                consider({OfferKind::SideUpgrade, upgrade.upgradePrice, nullptr, static_cast<int>(i)});
            }
        }
    }
    if (PurchaseSystem* purchases = world().FindObjectOfType<PurchaseSystem>()) {
        const Purchasable* next = purchases->GetPurchasable(purchases->currentPurchaseIndex);
        // An expansion counts only while its button can be tapped. Otherwise a cheap one out of
        // reach would win every time and hold up the dearer offers.
        if (next && ExpansionButton(purchases->currentPurchaseIndex)) {
            consider({OfferKind::Expansion, static_cast<float>(next->price), nullptr,
                      purchases->currentPurchaseIndex});
        }
    }
    return best;
}

bool Autoplayer::BuyCheapestOffer(engine::InputSystem& input) {
    const Offer offer = CheapestOffer();
    switch (offer.kind) {
    case OfferKind::StationLevel:
        // The station pointer is set for this kind of offer alone, so it may be dereferenced only
        // here.
        return BuyStationLevel(input, *offer.station);
    case OfferKind::SideUpgrade:
        return OpenSideUpgradeMenu(input, offer.index);
    case OfferKind::Expansion:
        return TapExpansionButton(input, offer.index);
    case OfferKind::None:
        break;
    }
    return false;
}

bool Autoplayer::OpenSideUpgradeMenu(engine::InputSystem& input, int index) {
    for (ButtonUpgrade* opener : world().FindObjectsOfType<ButtonUpgrade>()) {
        if (TapButton(input, opener->sceneObject().GetComponent<engine::Button>())) {
            // Only the menu is opened now. The index makes later decisions wait for the settling
            // time and then tap the row.
            openedUpgrade_ = index;
            panelReadyAt_ = world().time().time() + kPanelSettleSeconds;
            return true;
        }
    }
    return false;
}

void Autoplayer::TapSideUpgradeRow(engine::InputSystem& input, int index) {
    // Cleared first, so that a missing menu or row ends the attempt instead of blocking the other
    // actions for good.
    openedUpgrade_ = -1;
    const SideUpgradesUI* menu = world().FindObjectOfType<SideUpgradesUI>();
    SideUpgradeUI* row = menu ? menu->GetElementAt(index) : nullptr;
    if (!row) {
        return;
    }
    // The result is ignored: if the button does not take a tap now, nothing is bought, and the
    // menu still has to be closed.
    TapButton(input, row->purchaseButton.Get());
    // The menu is closed again, so that it covers nothing the next decision taps.
    TapButton(input, CloseButtonOf(row->sceneObject().GetComponentInParent<CanvasObject>(true)));
}

engine::Button* Autoplayer::ExpansionButton(int index) const {
    for (Purchaser* purchaser : world().FindObjectsOfType<Purchaser>()) {
        auto* button = purchaser->sceneObject().GetComponent<engine::Button>();
        if (purchaser->purchaseIndex == index && Tappable(button)) {
            return button;
        }
    }
    return nullptr;
}

bool Autoplayer::TapExpansionButton(engine::InputSystem& input, int index) {
    return TapButton(input, ExpansionButton(index));
}

bool Autoplayer::CollectFullVault(engine::InputSystem& input) {
    for (CollectVault* control : world().FindObjectsOfType<CollectVault>()) {
        const Vault* vault = control->vault.Get();
        if (!vault || !vault->CheckIsMaxed()) {
            continue;
        }
        // A control on a canvas in the world may need the camera moved first; one on a
        // screen-space canvas has no world point and is tapped where it is drawn.
        if (const auto place = ElementWorldPoint(control->sceneObject())) {
            // None means out of reach for now, so the next full vault gets its turn. A pan counts
            // as success, because the tap follows in a later decision.
            if (TapWorldPoint(input, *place) != WorldTap::None) {
                return true;
            }
        } else if (const auto point = ElementScreenPoint(control->sceneObject())) {
            input.Tap(*point);
            return true;
        }
    }
    return false;
}

bool Autoplayer::DispatchReadyAircraft(engine::InputSystem& input) {
    for (const Aircraft* aircraft : world().FindObjectsOfType<Aircraft>()) {
        const Workstation* station = aircraft->targetWorkstation.Get();
        // A ready aircraft whose station has a full vault is passed over until CollectFullVault
        // has dealt with the vault. An aircraft without a station is still tapped.
        if (aircraft->currentAircraftState != AircraftState::Ready || (station && station->IsVaultMaxed())) {
            continue;
        }
        if (TapWorldPoint(input, CentreOf(aircraft->sceneObject())) != WorldTap::None) {
            return true;
        }
    }
    return false;
}

bool Autoplayer::SendWaitingCar(engine::InputSystem& input) {
    for (const Car* car : world().FindObjectsOfType<Car>()) {
        const Workstation* station = car->targetWorkstation.Get();
        if (car->currentCarState != CarState::Waiting || (station && station->IsVaultMaxed())) {
            continue;
        }
        if (TapWorldPoint(input, CentreOf(car->sceneObject())) != WorldTap::None) {
            return true;
        }
    }
    return false;
}

bool Autoplayer::OrderCleaning(engine::InputSystem& input) {
    for (const Toilet* toilet : world().FindObjectsOfType<Toilet>()) {
        const ToiletController* station = toilet->toiletController.Get();
        // Both flags have to be false, so a toilet already marked isNeedToClean is not tapped
        // again. One without a controller is skipped.
        if (toilet->isClean || toilet->isNeedToClean || !station || station->IsVaultMaxed()) {
            continue;
        }
        const ClickableObject* clickable = toilet->sceneObject().GetComponentInChildren<ClickableObject>();
        const auto* body = clickable ? clickable->sceneObject().GetComponent<engine::BoxCollider>() : nullptr;
        if (!body) {
            continue;
        }
        // Near the top of the cabin, which the cabin in front of it does not hide.
        const glm::vec3 top = body->center + glm::vec3(0.0F, body->size.y * kCabinTapHeight, 0.0F);
        if (TapWorldPoint(input, clickable->transform().TransformPoint(top)) != WorldTap::None) {
            return true;
        }
    }
    return false;
}

bool Autoplayer::BuyStationLevel(engine::InputSystem& input, Workstation& station) {
    const auto place = StationWorldPoint(station);
    if (!place) {
        return false;
    }
    // Dereferenced without a test: CheapestAffordableStation, which picks the station for this
    // call, accepts only stations that have a panel.
    const PanelUI* panel = station.currentPanel.Get();
    // A panel that is already open needs no tap and goes straight to the settling time.
    if (!panel->isActive) {
        const WorldTap tap = TapWorldPoint(input, *place);
        if (tap != WorldTap::Tapped) {
            // After a pan the decision is used up but no station is remembered, so the next
            // decision weighs the offers afresh. None lets the chain go on to the next action.
            return tap == WorldTap::Panned;
        }
    }
    openedStation_ = station;
    panelReadyAt_ = world().time().time() + kPanelSettleSeconds;
    return true;
}

bool Autoplayer::TapUpgradeButton(engine::InputSystem& input, Workstation& station) {
    // Forgotten before anything can fail, so that one failed attempt does not keep Update on this
    // station.
    openedStation_ = {};
    const PanelUI* panel = station.currentPanel.Get();
    if (!panel || !panel->isActive) {
        return false;
    }
    for (ButtonHandlerWorkstation* button : world().FindObjectsOfType<ButtonHandlerWorkstation>()) {
        // Cost and money are compared again, since both may have changed while the panel settled.
        if (button->workstation.Get() != &station || station.currentCost() > SaveData::Money()) {
            continue;
        }
        if (const auto point = ElementScreenPoint(button->sceneObject())) {
            input.Tap(*point);
        }
    }
    // The back key closes the panel, so that it covers no aircraft; the station itself may lie under it.
    input.TapKey(engine::Key::Escape);
    return true;
}

bool Autoplayer::RequestAircraft(engine::InputSystem& input) {
    const Spawner* spawner = world().FindObjectOfType<Spawner>();
    // Asks for an aircraft only when the spawner is not flagged newlySpawned and has a free spot
    // for one; otherwise the key press is spared.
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
        // The panel is part of the condition because BuyStationLevel relies on it.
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
    // A depth of zero or less is not in front of the camera, where the projected x and y would
    // mislead. Written as a negated comparison, the test turns away a NaN depth too.
    if (!(screen.z > 0.0F) || !std::isfinite(screen.x) || !std::isfinite(screen.y)) {
        return std::nullopt;
    }
    return glm::vec2(screen.x, screen.y);
}

bool Autoplayer::TapButton(engine::InputSystem& input, engine::Button* button) const {
    if (!Tappable(button)) {
        return false;
    }
    const auto point = ElementScreenPoint(button->sceneObject());
    if (point) {
        input.Tap(*point);
    }
    // True means that a tap was sent, not that the button acted on it.
    return point.has_value();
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
    // The mean of two opposite corners is the centre, whatever way the canvas is turned: (0, 0, 0)
    // and (4, 2, 6) give (2, 1, 3).
    return ScreenPointOf((corners[0] + corners[2]) * 0.5F);
}

std::optional<glm::vec3> Autoplayer::StationWorldPoint(const Workstation& station) const {
    // The station's own building: the clickables inside its spots (a cabin's) answer for the spot.
    std::vector<ClickableObject*> clickables;
    station.sceneObject().GetComponentsInChildren(clickables);
    // Takes the first clickable with no ReservationSpot on itself or above it. A station that has
    // none gives no point, and BuyStationLevel then returns false.
    const auto building = std::ranges::find_if(clickables, [](const ClickableObject* clickable) {
        return clickable->sceneObject().GetComponentInParent<ReservationSpot>() == nullptr;
    });
    if (building == clickables.end()) {
        return std::nullopt;
    }
    const ClickableObject* clickable = *building;
    const engine::Collider* body = clickable->sceneObject().GetComponent<engine::Collider>();
    const engine::Transform& place = clickable->transform();
    return body ? place.TransformPoint(body->center) : place.position();
}

std::optional<glm::vec3> Autoplayer::ElementWorldPoint(engine::SceneObject& element) const {
    engine::RectTransform* rect = ShownRect(element);
    const auto* canvas = rect ? element.GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas || canvas->isScreenSpace()) {
        return std::nullopt;
    }
    const auto corners = rect->WorldCorners();
    return (corners[0] + corners[2]) * 0.5F;
}

// Taps the point if it lies in the open view, otherwise drags the camera towards it. Callers move
// on to another target on None and end their decision on Tapped or Panned. The pan count lives
// across decisions, so a far target is reached by several calls with about the same point.
Autoplayer::WorldTap Autoplayer::TapWorldPoint(engine::InputSystem& input, const glm::vec3& worldPoint) {
    const engine::Camera* camera = engine::Camera::main(world());
    const auto seen = ScreenPointOf(worldPoint);
    if (!camera || !seen) {
        return WorldTap::None;
    }
    // The open view lies between the top bar with its task and stage rows and the buttons at the bottom.
    const glm::vec2 size = camera->pixelSize();
    // On a view of 1000 by 2000 pixels the open part runs from 120 to 880 across and from 300 to
    // 1280 up.
    const glm::vec2 openMin = size * glm::vec2(0.12F, 0.15F);
    const glm::vec2 openMax = size * glm::vec2(0.88F, 0.64F);
    if (glm::all(glm::greaterThanEqual(*seen, openMin)) && glm::all(glm::lessThanEqual(*seen, openMax))) {
        panTarget_.reset();
        input.Tap(*seen);
        return WorldTap::Tapped;
    }
    // The camera's limits keep some points out of the open view at some zooms: such a point is given up
    // for a while, so that the other things to do go on.
    const double now = world().time().time();
    // Points within kSameTargetDistance count as the same target, so one that has shifted slightly
    // is still held back until the time is over.
    if (givenUpTarget_ && now < givenUpUntil_ &&
        glm::distance(*givenUpTarget_, worldPoint) <= kSameTargetDistance) {
        return WorldTap::None;
    }
    if (!panTarget_ || glm::distance(*panTarget_, worldPoint) > kSameTargetDistance) {
        panTarget_ = worldPoint;
        pansAtTarget_ = 0;
    }
    // Counted before the drag, so the last allowed pan is still made. With a limit of 3 the third
    // pan goes out and the target is given up at the same time; a later call within the period
    // returns None.
    if (++pansAtTarget_ >= kMaxPans) {
        givenUpTarget_ = worldPoint;
        givenUpUntil_ = now + kGiveUpSeconds;
        panTarget_.reset();
    }
    const glm::vec2 middle = (openMin + openMax) * 0.5F;
    const glm::vec2 reach = (openMax - openMin) * 0.5F;
    const glm::vec2 start = DragStart(input, middle, reach * 0.5F);
    // The drag goes the way the point has to move on screen, at most half the open view per axis.
    // With the view above, the middle is (500, 790) and the reach (380, 490); a point seen at
    // (1100, 790) asks for -600 across, cut to -380. A point further off takes several pans.
    input.Drag(start, start + glm::clamp(middle - *seen, -reach, reach), kPanFrames);
    return WorldTap::Panned;
}

glm::vec2 Autoplayer::DragStart(engine::InputSystem& input, const glm::vec2& middle,
                                const glm::vec2& spread) {
    // A drag that starts on a label or a button in the world does not move the camera.
    const std::array<glm::vec2, 5> offsets{glm::vec2(0.0F, 0.0F), glm::vec2(-1.0F, 0.0F),
                                           glm::vec2(1.0F, 0.0F), glm::vec2(0.0F, -1.0F),
                                           glm::vec2(0.0F, 1.0F)};
    // Tries the middle, then left, right, below and above it. For the middle (500, 790) and a
    // spread of (190, 245) the second try is (310, 790) and the fourth (500, 545).
    for (const glm::vec2& offset : offsets) {
        const glm::vec2 start = middle + offset * spread;
        if (!input.IsPointerOverUi(start)) {
            return start;
        }
    }
    // With UI over all five places the middle is used all the same. Such a drag may not move the
    // camera, but it counts as a pan, so the target is still given up in the end.
    return middle;
}
