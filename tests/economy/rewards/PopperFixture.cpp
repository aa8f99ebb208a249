/*
 * Builds the scene objects that pop tests share: a MoneyPopper with its kinds created in memory,
 * an inactive pop template, and a canvas to hang counters on. The constructor prepares the popper;
 * AddCounter in the header then calls AttachCounter before Wire, because Wire looks up the "Icon"
 * and "Value" children that AttachCounter creates. Pops and ActivePops read the outcome back from
 * the popper's own parent layer.
 */
#include "tests/economy/rewards/PopperFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace poppertest {
namespace {

// The kind is moved into the world's asset database, under the same "pop-" name as its sprite: key
// "Gem" gives "pop-Gem" for both.
PoppedSO& MakeKind(engine::World& world, const std::string& key, bool hasText) {
    auto kind = std::make_unique<PoppedSO>();
    kind->key = key;
    kind->sprite = "pop-" + key;
    kind->size = 80.0F;
    kind->hasText = hasText;
    return static_cast<PoppedSO&>(world.assets().Add(std::move(kind), "pop-" + key));
}

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = parent.world().CreateObject(name);
    child.transform().SetParent(&parent.transform());
    return child;
}

} // namespace

// The references are bound to objects made inside tw, so tw has to stay the first member declared
// in the header.
PopperFixture::PopperFixture()
    : popper(*tw->CreateObject("MoneyPopper").AddComponent<MoneyPopper>()),
      topBar(tw->CreateObject("TopBar")), popTemplate(tw->CreateObject("PopTemplate")) {
    for (const char* key : {"Money", "Star", "Gem", "UpgradeCoin"}) {
        AddKind(key, std::string(key) == "Money");
    }
    topBar.AddComponent<engine::Canvas>()->sortingOrder = 5;
    popTemplate.SetActive(false);
    popTemplate.transform().SetLocalScale(glm::vec3(0.0F));
    auto* pop = popTemplate.AddComponent<PopUI>();
    pop->icon = Child(popTemplate, "Icon").AddComponent<engine::Image>();
    pop->amountField = Child(popTemplate, "Amount").AddComponent<engine::Text>();
    popper.popTemplate = pop;
}

engine::SceneObject& PopperFixture::AttachCounter(engine::SceneObject& counter, const glm::vec2& iconAt) {
    counter.transform().SetParent(&topBar.transform());
    engine::RectTransform& counterRect = engine::RequireRectTransform(counter);
    // Anchors, pivot and offset all sit at the bar's lower left corner, so iconAt is measured from
    // that corner.
    counterRect.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    counterRect.SetPivot({0.0F, 0.0F});
    counterRect.SetAnchoredPosition({0.0F, 0.0F});
    engine::SceneObject& icon = Child(counter, "Icon");
    engine::RectTransform& iconRect = engine::RequireRectTransform(icon);
    iconRect.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    iconRect.SetAnchoredPosition(iconAt);
    icon.AddComponent<engine::Image>();
    Child(counter, "Value").AddComponent<engine::Text>();
    return counter;
}

ValueDisplay& PopperFixture::Wire(ValueDisplay& display, const std::string& key,
                                  engine::SceneObject& counter) {
    display.key = key;
    // The results of Find are dereferenced directly, so both children must already exist under
    // exactly these names.
    display.icon = counter.transform().Find("Icon")->Owner().GetComponent<engine::Image>();
    display.valueField = counter.transform().Find("Value")->Owner().GetComponent<engine::Text>();
    return display;
}

PoppedSO& PopperFixture::AddKind(const std::string& key, bool hasText) {
    PoppedSO& kind = MakeKind(tw.world(), key, hasText);
    popper.poppeds.push_back(&kind);
    return kind;
}

std::vector<engine::SceneObject*> PopperFixture::Pops() {
    std::vector<engine::SceneObject*> pops;
    engine::RectTransform* layer = popper.moneyPopperParent.Get();
    // While the popper has no parent layer there are no pops to report, and the list is empty.
    if (!layer) {
        return pops;
    }
    for (engine::Transform* child : layer->transform().children()) {
        pops.push_back(&child->Owner());
    }
    return pops;
}

std::vector<engine::SceneObject*> PopperFixture::ActivePops() {
    std::vector<engine::SceneObject*> pops = Pops();
    std::erase_if(pops, [](const engine::SceneObject* pop) { return !pop->activeSelf(); });
    return pops;
}

PopSettings PopperFixture::Settings(int count, float value) {
    PopSettings settings;
    settings.count = count;
    settings.value = value;
    return settings;
}

} // namespace poppertest
