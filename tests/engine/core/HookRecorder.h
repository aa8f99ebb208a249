/*
 * Supplies small components that let tests watch the engine from inside: one writes down its
 * lifecycle hooks, one carries references and an event to load, copy and invoke, and one saves and
 * restores a number. Results stay in public fields or a journal for the test to read afterwards. A
 * registry must pass through RegisterCoreTestTypes before scenes can name these types.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/persist/Saveable.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Appends "<label>.<Hook>" to a shared journal for every lifecycle hook.
class HookRecorder : public engine::Component {
public:
    std::string label;
    // Not owned. Null turns recording off; when set, it must outlive the component, because
    // OnDestroy still writes to it during teardown.
    std::vector<std::string>* journal = nullptr;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) {
            journal->push_back(label + "." + hook);
        }
    }
};

// A registered component with references and an authored event, for loading and copying.
class Linker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Linker> peer;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    int number = 0;
    float amount = 0.0F;
    std::string note;
    engine::BindableEvent<> onPoke;
    // Counts calls to Receive, ReceiveAmount and TakePeer. TakeTarget and SetNote leave it alone,
    // and their effect shows in the fields they set.
    int received = 0;
    float lastArgument = 0.0F;

    void Poke() { onPoke.Invoke(); }
    void Receive() { ++received; }
    void ReceiveAmount(float value) {
        ++received;
        lastArgument = value;
    }
    int Twice(int value) { return value * 2; }
    void TakePeer(engine::Ref<Linker> other) {
        ++received;
        peer = other;
    }
    void TakeTarget(engine::Ref<engine::SceneObject> object) { target = object; }
    void SetNote(std::string_view text, int value) {
        note = text;
        number = value;
    }
};

// A saveable component that notes when its saved text arrives relative to its other hooks.
class SavedCounter : public engine::Component, public engine::Saveable {
public:
    int count = 0;
    std::vector<std::string> journal;
    std::string key;

    // The text is the bare decimal number, so that OnLoad can parse it back: a count of 42 is
    // saved as "42".
    std::string OnSave() override { return std::to_string(count); }
    void OnLoad(const std::string& text) override {
        journal.push_back("OnLoad");
        count = std::stoi(text);
    }
    std::string SaveKey() const override { return key; }

protected:
    void Awake() override { journal.push_back("Awake"); }
    void OnEnable() override { journal.push_back("OnEnable"); }
    void Start() override { journal.push_back("Start"); }
};

void RegisterCoreTestTypes(engine::TypeRegistry& registry);

} // namespace testsupport
