/*
 * Builds the scene objects that the tutorial tests share and wires them together by hand. The
 * constructor makes the canvas, two dark overlays with a cut-out, the cursor and the bubble, and
 * leaves all but the canvas switched off, so whatever is visible later was shown by the code under
 * test. Tests then fill the manager through AddTutorial(), AddStep() or RunSteps() and step the
 * world. The small query methods read the state of the presentation, and EventLog writes down
 * finish events in the order they arrive.
 */
#include "tests/tutorial/TutorialRig.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"
#include "framework/events/EventManager.h"
#include "tutorial/presentation/TutorialText.h"
#include "tutorial/system/TutorialStepChecker.h"

namespace tutorialtest {
namespace {

// Gives back two things: the overlay object through the reference parameter and the mask on its
// child as the result. The overlay is what gets switched on and off; the mask's object is the hole
// that is moved and restyled.
engine::CutoutMask& Overlay(TutorialRig& rig, const std::string& name, engine::SceneObject*& object) {
    object = &rig.Child(rig.canvasObject, name);
    auto& rect = engine::RequireRectTransform(*object);
    // Anchors at both corners of the parent with no size difference make the overlay cover the
    // whole canvas.
    rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    rect.SetSizeDelta({0.0F, 0.0F});
    object->AddComponent<engine::Image>()->color = engine::Color{0.0F, 0.0F, 0.0F, 0.6F};
    engine::SceneObject& hole = rig.Child(*object, name + "Hole");
    engine::RequireRectTransform(hole);
    hole.AddComponent<engine::Image>()->sprite = "circle";
    object->SetActive(false);
    return *hole.AddComponent<engine::CutoutMask>();
}

} // namespace

// The initialisers depend on the declaration order in the class: the world comes first because
// Child() and CreateObject() use it, then the canvas, then the bubble, which is the parent of
// textParent.
TutorialRig::TutorialRig()
    : canvasObject(tw->CreateObject("TutorialCanvas")),
      presentation(*tw->CreateObject("TutorialSystem").AddComponent<TutorialSystem>()),
      manager(*tw->CreateObject("TutorialManager").AddComponent<TutorialManager>()),
      bubble(Child(canvasObject, "Bubble")), typewriter(*bubble.AddComponent<engine::Typewriter>()),
      textParent(Child(bubble, "TextParent")) {
    engine::RequireRectTransform(canvasObject);
    presentation.tutorialCanvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();
    // Overlay() writes to a plain pointer, so the object passes through a local before it is
    // stored in the presentation.
    engine::SceneObject* iris = nullptr;
    presentation.irisShot = &Overlay(*this, "Iris", iris);
    presentation.irisShotObject = iris;
    engine::SceneObject* button = nullptr;
    presentation.tutorialButton = &Overlay(*this, "ButtonOverlay", button);
    presentation.tutorialButtonObject = button;
    engine::SceneObject& cursor = Child(canvasObject, "Cursor");
    engine::RequireRectTransform(cursor);
    cursor.SetActive(false);
    presentation.cursor = &cursor;

    auto* text = bubble.AddComponent<TutorialText>();
    engine::SceneObject& label = Child(textParent, "Label");
    text->mainText = label.AddComponent<engine::Text>();
    // Typewriter and bubble text share one label, so a test can read the typed text through either
    // of them.
    typewriter.text = text->mainText;
    text->typewriter = &typewriter;
    text->textParent = &textParent;
    engine::SceneObject& top = Child(canvasObject, "Top");
    engine::SceneObject& bottom = Child(canvasObject, "Bottom");
    text->topPositionReference = &engine::RequireRectTransform(top);
    text->bottomPositionReference = &engine::RequireRectTransform(bottom);
    // The markers lie 1000 - 200 = 800 units apart, and the heights expected in the tests are
    // fractions of that distance.
    top.transform().SetPosition({0.0F, 1000.0F, 0.0F});
    bottom.transform().SetPosition({0.0F, 200.0F, 0.0F});
    presentation.tutorialText = text;
    // Switched off last, once the bubble is fully wired; a step with a message has to open it.
    bubble.SetActive(false);
}

engine::SceneObject& TutorialRig::Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = tw->CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// The result refers to the entry inside the manager's list. Add the steps of one tutorial before
// adding the next, as a growing list may move its entries. A tutorial left without steps finishes
// as soon as it starts.
TutorialData& TutorialRig::AddTutorial(const std::string& key) {
    TutorialData& data = manager.tutorialDatas.emplace_back();
    data.key = key;
    return data;
}

// Steps run in the order they are added. The checker is kept by pointer, so it must live as long
// as the tutorial.
void TutorialRig::AddStep(TutorialData& data, TutorialStepChecker& checker, std::string message,
                          float textPosition) {
    Tutorial& step = data.tutorials.emplace_back();
    step.stepChecker = &checker;
    step.message = std::move(message);
    step.textPosition = textPosition;
}

engine::SceneObject& TutorialRig::AddMainCamera() {
    engine::SceneObject& object = tw->CreateObject("MainCamera");
    // The tag is what lets Camera::main() find this camera; the tests use it to turn world points
    // into expected cursor positions.
    object.SetTag(std::string(engine::Camera::kMainCameraTag));
    object.AddComponent<engine::Camera>();
    object.transform().SetPosition({0.0F, 10.0F, -20.0F});
    object.transform().LookAt({0.0F, 0.0F, 0.0F});
    return object;
}

// Call this before the first Step(), because the manager looks for "Main" in its first frame. The
// steps carry no message, so the bubble stays out of the way unless a test sets one afterwards.
void TutorialRig::RunSteps(std::initializer_list<TutorialStepChecker*> checkers) {
    TutorialData& main = AddTutorial("Main");
    for (TutorialStepChecker* checker : checkers) {
        AddStep(main, *checker);
    }
}

bool TutorialRig::IrisShown() const {
    // Asks the overlay and not the hole, whose own active flag does not change when its parent is
    // switched off.
    return presentation.irisShotObject->activeSelf();
}

bool TutorialRig::ButtonCutoutShown() const {
    return presentation.tutorialButtonObject->activeSelf();
}

bool TutorialRig::CursorShown() const {
    return presentation.cursor->activeSelf();
}

glm::vec3 TutorialRig::CursorPosition() const {
    return presentation.cursor->transform().position();
}

EventLog::EventLog() {
    using VelmoraGame::EventSystem::EventManager;
    // One event name is listened to in two forms, without an argument and with a key. They are
    // raised separately, so the entries tell which form came and in what order.
    EventManager::StartListening("OnTutorialFinished",
                                 engine::Listener<>::Function([this] { seen.push_back("finished"); }));
    EventManager::StartListening("OnTutorialFinished",
                                 engine::Listener<const std::string&>::Function(
                                     [this](const std::string& key) { seen.push_back("finished:" + key); }));
}

void EventLog::Listen(engine::BindableEvent<>& event, const std::string& name) {
    // The name is captured by copy, because callers pass literals whose temporary string is gone
    // when the event is raised.
    event.AddListener(engine::Listener<>::Function([this, name] { seen.push_back(name); }));
}

} // namespace tutorialtest
