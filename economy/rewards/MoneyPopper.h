#pragma once

#include "economy/rewards/PopSettings.h"
#include "economy/rewards/PoppedSO.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class RectTransform;
class SceneObject;
} // namespace engine

class PopUI;
class ValueDisplay;

// The one way to grant a currency visibly: a burst of icons that pop out where the gain happened and
// fly to the counter of that currency, which credits each share as its icon arrives. So an amount in
// flight is not in the balance yet.
class MoneyPopper : public VelmoraGame::Singleton::SingletonComponent<MoneyPopper> {
public:
    // Registered counters by key, in registration order; the last one receives the pops.
    std::map<std::string, std::vector<engine::Ref<ValueDisplay>>, std::less<>> valueDisplays;
    engine::Ref<PopUI> popTemplate;
    // The screen-space layer the pops fly in; made at the first frame when not set.
    engine::Ref<engine::RectTransform> moneyPopperParent;
    engine::Ref<engine::Canvas> popperParentCanvas;
    std::vector<PoppedSO*> poppeds;

    // A key that names no kind of pop does nothing.
    static void Spawn(std::string_view key, const PopSettings& settings);
    static void Spawn(PoppedSO* popped, const PopSettings& settings);
    static void OnPopUIReached(const PoppedSO* popped, const PopSettings& settings);
    static void AddValueDisplayer(ValueDisplay& display);
    static void RemoveValueDisplayer(ValueDisplay& display);
    static ValueDisplay* GetLastDisplay(std::string_view key);

    PoppedSO* FindPopped(std::string_view key) const;
    // Takes a finished pop back for the next burst.
    void ReturnPop(engine::SceneObject& pop);
    // The layer's size in screen pixels, the space the pops move in.
    glm::vec2 LayerSize();

protected:
    void ChildAwake() override;
    void Start() override;

private:
    // Only the popper that exists: leaving counters must not create one while the scene shuts down.
    static MoneyPopper* Existing() { return live.Get(); }
    void EnsureLayer();
    void Burst(PoppedSO& popped, PopSettings settings);
    glm::vec3 StartPoint(const PopSettings& settings, const glm::vec2& layerSize) const;

    engine::ObjectPool pool_;
    inline static engine::Ref<MoneyPopper> live;
};
