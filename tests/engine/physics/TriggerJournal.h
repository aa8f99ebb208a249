/*
 * Records trigger callbacks as short lines of text, so that a test can compare a whole history of
 * contacts at once. Listen puts a journal on an object and points it at a log the test owns; enter
 * and exit callbacks then append to that log in the order they arrive, and Texts reduces the
 * records to their strings for matching. Several journals may share one log, which keeps the order
 * between objects too.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"

#include <string>
#include <vector>

namespace physicstest {

// What the trigger listeners heard: "<listener object> enter|exit <other object>" with the fixed time.
struct TriggerRecord {
    std::string text;
    double time = 0.0;
    glm::vec3 otherPosition{0.0F};
};
using TriggerLog = std::vector<TriggerRecord>;

class TriggerJournal : public engine::Component, public engine::TriggerListener {
public:
    TriggerLog* log = nullptr;

    void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, const engine::Collider& other) {
        if (log) {
            log->push_back({sceneObject().name() + " " + what + " " + other.sceneObject().name(),
                            world().time().time(), other.transform().position()});
        }
    }
};

inline std::vector<std::string> Texts(const TriggerLog& log) {
    std::vector<std::string> texts;
    for (const TriggerRecord& record : log) {
        texts.push_back(record.text);
    }
    return texts;
}

template <class C>
C& AddCollider(engine::SceneObject& object, bool isTrigger) {
    auto* collider = object.AddComponent<C>();
    collider->isTrigger = isTrigger;
    return *collider;
}

inline TriggerJournal& Listen(engine::SceneObject& object, TriggerLog& log) {
    auto* journal = object.AddComponent<TriggerJournal>();
    // The journal holds a bare pointer, so the log has to outlive the world; declaring the log
    // before the world gives that order.
    journal->log = &log;
    return *journal;
}

} // namespace physicstest
