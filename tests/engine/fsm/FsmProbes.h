#pragma once

#include "engine/core/Component.h"
#include "engine/fsm/ActionTask.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/fsm/Param.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace fsmtest {

// A component whose registered operations graphs call.
class Pinger : public engine::Component {
public:
    int pings = 0;
    float lastAmount = 0.0F;
    bool ready = false;
    engine::Ref<Pinger> partner;

    void Ping() { ++pings; }
    float Double(float amount) {
        lastAmount = amount;
        return amount * 2.0F;
    }
    bool IsReady() const { return ready; }
    engine::Ref<Pinger> GetPartner() const { return partner; }
};

// A graph action that notes its hooks in a journal and finishes after a number of updates (never when
// negative) with the outcome it was given. Its label is a parameter, read when it starts.
class ProbeAction : public engine::ActionTask {
public:
    engine::Param<std::string> label{std::string("probe")};
    engine::Param<int> updates{-1};
    engine::Param<bool> succeed{true};
    engine::Param<glm::vec3> spot;
    engine::Param<engine::Ref<engine::SceneObject>> object;

    static std::vector<std::string>* journal;
    // What the parameters held each time it started (spots and objects only where the graph gives them).
    static std::vector<std::string>* labelsAtStart;
    static std::vector<glm::vec3>* spotsAtStart;
    static std::vector<engine::SceneObject*>* objectsAtStart;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStop() override { Note("stop"); }
    void OnPause() override { Note("pause"); }

private:
    void Note(const std::string& hook);
    int updated_ = 0;
};

// Moves the owner to a spot with a tween and succeeds when the tween completes, so it finishes from
// outside the graph's own step; stopping it kills the tween.
class MoveProbe : public engine::ActionTask {
public:
    engine::Param<glm::vec3> spot;
    engine::Param<float> seconds{0.5F};

protected:
    void OnStart() override;
    void OnStop() override;

private:
    engine::TweenHandle move_;
};

void RegisterFsmTestTypes(engine::TypeRegistry& registry);

// Journals live as long as the test: declare one before the TestWorld.
struct Journal {
    Journal();
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    std::vector<std::string> hooks;
    std::vector<std::string> labels;
    std::vector<glm::vec3> spots;
    std::vector<engine::SceneObject*> objects;
    bool Has(const std::string& entry) const;
};

testsupport::TestWorldOptions FsmWorld();
// A new object whose graph owner runs the named graph (the fixture world loads tests/fixtures/fsm/graphs).
engine::GraphOwner& OwnerRunning(engine::World& world, const std::string& name, const std::string& graph);

} // namespace fsmtest
