/*
 * Runs a counter from enabling to destruction and leaves the amount itself to subclasses. Enabling
 * subscribes to the redraw event, joins the popper and draws; disabling undoes the first two. A
 * redraw passes GetValue through Format into the text field. A pop that arrives goes to
 * IncreaseValue and replays the icon bump; the new amount shows at the next Render.
 */
#include "economy/rewards/ValueDisplay.h"

#include "economy/rewards/MoneyPopper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManager.h"

#include <cmath>
#include <cstdio>
#include <string>

using VelmoraGame::EventSystem::EventManager;

namespace {

constexpr float kBumpScale = 1.15F;
constexpr float kBumpSeconds = 0.1F;
constexpr int kForwardSortingOrder = 1000;
// Up to this magnitude a whole number is written out in full; beyond it as a mantissa and exponent.
constexpr float kLargestPlainNumber = 1e7F;

char DecimalSeparator() {
    const engine::World* world = engine::World::TryCurrent();
    return world ? world->culture().decimalSeparator : '.';
}

// Seven significant digits: "1.234568E+07".
std::string Scientific(float number) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.6E", static_cast<double>(number));
    std::string text(buffer);
    const std::size_t exponentAt = text.find('E');
    std::string mantissa = text.substr(0, exponentAt);
    std::string exponent = text.substr(exponentAt);
    // Trailing zeros go first, then a point left bare: "1.000000" becomes "1." and then "1",
    // giving "1E+07" for ten million.
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') {
            mantissa.pop_back();
        }
    }
    for (char& c : mantissa) {
        if (c == '.') {
            c = DecimalSeparator();
        }
    }
    // "E+07" keeps two exponent digits at least.
    return mantissa + exponent;
}

} // namespace

// 2.5 gives "2" and 9999999 is still written out, while 10000000 becomes "1E+07". Going through an
// integer also turns a rounded -0.4 into "0" rather than "-0".
std::string ValueDisplay::Nearest(float number) {
    const float rounded = std::nearbyint(number);
    if (std::abs(rounded) < kLargestPlainNumber) {
        return std::to_string(static_cast<long long>(rounded));
    }
    return Scientific(rounded);
}

// An override has to call this one, or the canvas lookup and the icon bump are missing.
void ValueDisplay::Start() {
    if (!parentCanvas) {
        parentCanvas = sceneObject().GetComponentInParent<engine::Canvas>(true);
    }
    BuildBump();
}

// Builds the bump once, 0.1 s up to 1.15 and 0.1 s back. Auto-kill is off so that the finished
// sequence survives for PoppedUIReached to restart.
void ValueDisplay::BuildBump() {
    engine::Image* image = icon.Get();
    if (!image) {
        return;
    }
    engine::Transform& iconTransform = image->transform();
    seq = engine::Tween::Sequence();
    seq.Append(engine::Tween::Scale(iconTransform, kBumpScale, kBumpSeconds).SetEase(engine::Ease::OutCirc))
        .Append(engine::Tween::Scale(iconTransform, 1.0F, kBumpSeconds).SetEase(engine::Ease::InCirc))
        .SetAutoKill(false)
        .SetLink(*this);
    // Held until a pop arrives; otherwise the icon would bump as soon as the counter starts.
    seq.Pause();
}

void ValueDisplay::OnEnable() {
    if (!eventKeyToListen.empty()) {
        EventManager::StartListening(eventKeyToListen, engine::Bind<&ValueDisplay::OnValueChanged>(*this));
    }
    RegisterDisplay();
    Render();
}

// Stops listening under the key held now, so eventKeyToListen must not change while the counter is
// enabled.
void ValueDisplay::OnDisable() {
    if (!eventKeyToListen.empty()) {
        EventManager::StopListening(eventKeyToListen, engine::Bind<&ValueDisplay::OnValueChanged>(*this));
    }
    UnregisterDisplay();
}

void ValueDisplay::OnDestroy() {
    seq.Kill();
    restoreOrder_.Kill();
}

void ValueDisplay::OnValueChanged(float) {
    Render();
}

void ValueDisplay::PoppedUIReached(float value) {
    IncreaseValue(value);
    seq.Restart();
}

void ValueDisplay::Render() {
    if (engine::Text* field = valueField.Get()) {
        field->SetText(Format(GetValue()));
    }
}

std::string ValueDisplay::Format(float number) {
    return Nearest(number);
}

float ValueDisplay::GetValue() {
    return 0.0F;
}

void ValueDisplay::IncreaseValue(float) {}

void ValueDisplay::RegisterDisplay() {
    MoneyPopper::AddValueDisplayer(*this);
}

void ValueDisplay::UnregisterDisplay() {
    MoneyPopper::RemoveValueDisplayer(*this);
}

// A second call while raised keeps the order from before the first, so the canvas always comes back.
void ValueDisplay::BringForward(float time) {
    engine::Canvas* canvas = parentCanvas.Get();
    if (!canvas) {
        return;
    }
    // This test has to come before the kill below. With an order of 5, a second call while raised
    // would otherwise remember 1000 and leave the canvas in front for good.
    if (!restoreOrder_.IsActive()) {
        rememberedSortingOrder_ = canvas->sortingOrder;
    }
    restoreOrder_.Kill();
    canvas->sortingOrder = kForwardSortingOrder;
    // Each call replaces the timer, so the canvas stays raised for the given time counted from the
    // latest call.
    restoreOrder_ = engine::Tween::DelayedCall(time, [this] {
                        if (engine::Canvas* raised = parentCanvas.Get()) {
                            raised->sortingOrder = rememberedSortingOrder_;
                        }
                    }).SetLink(*this);
}

// Without an icon the counter's own position is used.
glm::vec3 ValueDisplay::GetIconPosition() {
    engine::Component* anchor = icon.Get();
    if (!anchor) {
        anchor = this;
    }
    // A widget is placed by its layout; settle it before reading where it is.
    if (auto* rect = anchor->GetComponent<engine::RectTransform>()) {
        rect->UpdateLayout();
    }
    return anchor->transform().position();
}
