#pragma once

#include "engine/core/SceneObject.h"
#include "engine/reflect/BindableEvent.h"
#include "tests/support/TestWorld.h"
#include "tutorial/system/TutorialManager.h"
#include "tutorial/system/TutorialSystem.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Typewriter;
} // namespace engine

namespace tutorialtest {

using namespace VelmoraGame::TutorialSystem;

// A headless world with the tutorial's presentation built as the shipped scene has it (a screen
// canvas with the iris overlay, the button overlay, the cursor and the bubble) and a manager with no
// tutorials yet. The manager's first frame runs at the first Step().
struct TutorialRig {
    testsupport::TestWorld tw;
    engine::SceneObject& canvasObject;
    TutorialSystem& presentation;
    TutorialManager& manager;
    engine::SceneObject& bubble;
    engine::Typewriter& typewriter;
    engine::SceneObject& textParent;

    TutorialRig();

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name);
    // A disabled checker of type T on a new object, as every checker starts in the scene.
    template <class T>
    T& Checker(const std::string& name) {
        T* checker = tw->CreateObject(name).AddComponent<T>();
        checker->SetEnabled(false);
        return *checker;
    }
    TutorialData& AddTutorial(const std::string& key);
    void AddStep(TutorialData& data, TutorialStepChecker& checker, std::string message = {},
                 float textPosition = 0.75F);
    // A main camera at (0, 10, -20) looking at the origin.
    engine::SceneObject& AddMainCamera();
    // Starts "Main" with these steps on the next frame.
    void RunSteps(std::initializer_list<TutorialStepChecker*> checkers);
    bool IrisShown() const;
    bool ButtonCutoutShown() const;
    bool CursorShown() const;
    glm::vec3 CursorPosition() const;
};

// Records the order of the tutorial's events: "finished:<key>", "finished", and what tests add.
struct EventLog {
    std::vector<std::string> seen;
    EventLog();
    void Listen(engine::BindableEvent<>& event, const std::string& name);
};

} // namespace tutorialtest
