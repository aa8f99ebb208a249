#pragma once

#include "economy/rewards/MoneyPopper.h"
#include "economy/rewards/PopUI.h"
#include "economy/rewards/PoppedSO.h"
#include "economy/rewards/ValueDisplay.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace poppertest {

// A counter that records what it is credited, without touching the player's data.
class RecordingDisplay : public ValueDisplay {
public:
    std::vector<float> credited;
    void IncreaseValue(float value) override { credited.push_back(value); }
};

// A popper with the four kinds of pop, a hidden pop template (icon and amount label) and a top-bar
// canvas to put counters on.
struct PopperFixture {
    testsupport::TestWorld tw;
    MoneyPopper& popper;
    engine::SceneObject& topBar;
    engine::SceneObject& popTemplate;

    PopperFixture();
    PoppedSO& Kind(const std::string& key) { return *popper.FindPopped(key); }
    // A counter on the top bar with an icon at the given screen point.
    template <class Display>
    Display& AddCounter(const std::string& key, const glm::vec2& iconAt, const std::string& eventKey = "");
    PoppedSO& AddKind(const std::string& key, bool hasText);
    // The pops the popper has made so far, in the order they were made.
    std::vector<engine::SceneObject*> Pops();
    std::vector<engine::SceneObject*> ActivePops();
    static PopSettings Settings(int count, float value);

private:
    engine::SceneObject& AttachCounter(engine::SceneObject& counter, const glm::vec2& iconAt);
    ValueDisplay& Wire(ValueDisplay& display, const std::string& key, engine::SceneObject& counter);
};

template <class Display>
Display& PopperFixture::AddCounter(const std::string& key, const glm::vec2& iconAt,
                                   const std::string& eventKey) {
    engine::SceneObject& counter = tw->CreateObject(key + "Counter");
    counter.SetActive(false);
    AttachCounter(counter, iconAt);
    auto* display = counter.AddComponent<Display>();
    Wire(*display, key, counter);
    display->eventKeyToListen = eventKey;
    counter.SetActive(true);
    return *display;
}

} // namespace poppertest
