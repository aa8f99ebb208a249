/*
 * Turns a granted amount into a burst of pooled icons and passes each icon's share to a counter
 * when it lands. Spawn resolves the kind of pop, Burst fills in the start and target points,
 * splits the amount and launches the pops, and each pop later comes back through OnPopUIReached
 * and ReturnPop. Counters register themselves by key, and both the target point and the credit go
 * to the newest one still alive.
 */
#include "economy/rewards/MoneyPopper.h"

#include "economy/rewards/PopUI.h"
#include "economy/rewards/ValueDisplay.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {

constexpr int kLayerSortingOrder = 999;
constexpr glm::vec2 kLayerReferenceResolution{1125.0F, 2436.0F};
constexpr float kLayerWidthHeightMatch = 0.5F;
constexpr float kZeroLengthSquared = 1e-10F;
constexpr float kBringForwardSeconds = 2.5F;

// Compares the squared length, so a vector shorter than about 0.00001 counts as not set.
bool IsZero(const glm::vec3& v) {
    return glm::dot(v, v) < kZeroLengthSquared;
}

} // namespace

void MoneyPopper::ChildAwake() {
    // Existing reads this reference, which lets a counter unregister without going through
    // Instance.
    live = this;
}

void MoneyPopper::Start() {
    EnsureLayer();
}

// Every canvas takes pointer raycasts in this engine, so the layer needs no raycaster of its own.
void MoneyPopper::EnsureLayer() {
    // A layer assigned beforehand is kept as it is, and repeated calls build nothing more.
    if (moneyPopperParent) {
        return;
    }
    engine::SceneObject& layer = world().CreateObject("MoneyPopperParent");
    auto* canvas = layer.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kLayerSortingOrder;
    auto* scaler = layer.AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kLayerReferenceResolution;
    scaler->screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
    scaler->matchWidthOrHeight = kLayerWidthHeightMatch;
    // LayerSize may read the rectangle right after this call, so the layout has to be worked out
    // now.
    canvas->UpdateLayout();
    popperParentCanvas = canvas;
    moneyPopperParent = layer.GetComponent<engine::RectTransform>();
}

PoppedSO* MoneyPopper::FindPopped(std::string_view key) const {
    // Null entries are skipped, and the first entry wins if two share a key.
    const auto found = std::find_if(poppeds.begin(), poppeds.end(),
                                    [key](const PoppedSO* popped) { return popped && popped->key == key; });
    return found != poppeds.end() ? *found : nullptr;
}

void MoneyPopper::Spawn(std::string_view key, const PopSettings& settings) {
    MoneyPopper* popper = Instance();
    if (PoppedSO* popped = popper->FindPopped(key)) {
        popper->Burst(*popped, settings);
    }
}

void MoneyPopper::Spawn(PoppedSO* popped, const PopSettings& settings) {
    if (popped) {
        Instance()->Burst(*popped, settings);
    }
}

glm::vec2 MoneyPopper::LayerSize() {
    EnsureLayer();
    return moneyPopperParent->WorldRect().size();
}

glm::vec3 MoneyPopper::StartPoint(const PopSettings& settings, const glm::vec2& layerSize) const {
    // This test comes before the zero test, so a zero source in UI space is taken literally as the
    // screen origin, not as the centre.
    if (settings.uiSpace) {
        return settings.source;
    }
    const glm::vec3 centre{layerSize.x / 2.0F, layerSize.y / 2.0F, 0.0F};
    if (IsZero(settings.source)) {
        return centre;
    }
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) {
        engine::Log::Warning("MoneyPopper :: no main camera; the pops start at the screen centre.");
        return centre;
    }
    return camera->WorldToScreenPoint(settings.source);
}

// The settings arrive by value because the source, target and amount are rewritten here for this
// burst, and the caller's copy must stay as it was.
void MoneyPopper::Burst(PoppedSO& popped, PopSettings settings) {
    // Asking for the size also makes sure the layer exists, which the pool needs below as the
    // parent of the pops.
    const glm::vec2 layerSize = LayerSize();
    ValueDisplay* display = GetLastDisplay(popped.key);
    settings.source = StartPoint(settings, layerSize);
    if (IsZero(settings.target)) {
        // With no counter to fly to, the pops head for the far corner of the layer, at its full
        // width and height.
        settings.target = display ? display->GetIconPosition() : glm::vec3(layerSize.x, layerSize.y, 0.0F);
    }
    if (display && settings.bringForward) {
        display->BringForward(kBringForwardSeconds);
    }
    settings.source.z = 0.0F;
    // A total of 1000 over 25 pops leaves 40 on each, so the landed shares add up to the total
    // again, within float precision.
    if (settings.count > 1) {
        settings.value /= static_cast<float>(settings.count);
    }
    if (settings.count < 1) {
        return;
    }
    PopUI* templatePop = popTemplate.Get();
    if (!templatePop) {
        engine::Log::Error("MoneyPopper :: no pop template; the burst of '" + popped.key + "' is not shown.");
        return;
    }
    pool_.SetTemplate(&templatePop->sceneObject());
    for (int i = 0; i < settings.count; ++i) {
        engine::SceneObject* pop =
            pool_.Take(settings.source, glm::quat(1.0F, 0.0F, 0.0F, 0.0F), &moneyPopperParent->transform());
        if (PopUI* ui = pop ? pop->GetComponent<PopUI>() : nullptr) {
            ui->Pop(&popped, settings);
        }
    }
}

void MoneyPopper::ReturnPop(engine::SceneObject& pop) {
    pool_.Return(pop);
}

void MoneyPopper::OnPopUIReached(const PoppedSO* popped, const PopSettings& settings) {
    if (!popped) {
        return;
    }
    // The counter is looked up again on landing, so one registered during the flight gets the
    // credit. If none is alive by then, nothing is credited.
    if (ValueDisplay* display = GetLastDisplay(popped->key)) {
        display->PoppedUIReached(settings.value);
    }
}

void MoneyPopper::AddValueDisplayer(ValueDisplay& display) {
    Instance()->valueDisplays[display.key].emplace_back(&display);
}

void MoneyPopper::RemoveValueDisplayer(ValueDisplay& display) {
    MoneyPopper* popper = Existing();
    if (!popper) {
        return;
    }
    const auto list = popper->valueDisplays.find(display.key);
    if (list == popper->valueDisplays.end()) {
        return;
    }
    const auto ref = engine::Ref<ValueDisplay>::FromId(display.Id());
    // Every equal entry goes, even if the counter was registered twice. The key must still be the
    // one it was added under, or the wrong list is searched.
    std::erase(list->second, ref);
}

ValueDisplay* MoneyPopper::GetLastDisplay(std::string_view key) {
    MoneyPopper* popper = Instance();
    const auto list = popper->valueDisplays.find(key);
    if (list == popper->valueDisplays.end()) {
        return nullptr;
    }
    // Walks from the newest registration back and skips references whose counter is gone, so an
    // older counter takes over again. An empty list ends in null, like an unknown key.
    for (auto it = list->second.rbegin(); it != list->second.rend(); ++it) {
        if (ValueDisplay* display = it->Get()) {
            return display;
        }
    }
    return nullptr;
}
