#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Canvas;
class Image;
class Text;
} // namespace engine

// A counter of the top bar. While enabled it is registered with the popper under its key, shows the
// current amount, and credits each pop of that key that reaches it (with a bump of its icon).
class ValueDisplay : public engine::Component {
public:
    std::string key;
    // A bus event with a float payload that makes it redraw; empty for none.
    std::string eventKeyToListen;
    engine::Ref<engine::Canvas> parentCanvas;
    engine::Ref<engine::Text> valueField;
    engine::Ref<engine::Image> icon;
    engine::SequenceHandle seq;

    virtual void OnValueChanged(float value);
    virtual void PoppedUIReached(float value);
    virtual void Render();
    virtual std::string Format(float number);
    virtual float GetValue();
    virtual void IncreaseValue(float value);
    virtual void RegisterDisplay();
    virtual void UnregisterDisplay();

    // Raises the counter's canvas above the others for a while (real time).
    void BringForward(float time);
    glm::vec3 GetIconPosition();

    // x rounded to the nearest integer (halves to the even one), in the default float text form.
    static std::string Nearest(float number);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildBump();

    int rememberedSortingOrder_ = 0;
    engine::TweenHandle restoreOrder_;
};
