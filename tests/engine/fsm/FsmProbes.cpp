/*
 * Supplies the registration, probe actions and world setup that the state graph tests share. The
 * types are registered under the names graph files use, and the world options carry that
 * registration. While a Journal exists, the static pointers of ProbeAction lead to its lists and
 * running probes append to them; without one, probes run and note nothing.
 */
#include "tests/engine/fsm/FsmProbes.h"

#include "engine/core/World.h"
#include "engine/fsm/ActionRegistration.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace fsmtest {

// These are null until a Journal is built and again once it is destroyed, so each use checks
// first.
std::vector<std::string>* ProbeAction::journal = nullptr;
std::vector<std::string>* ProbeAction::labelsAtStart = nullptr;
std::vector<glm::vec3>* ProbeAction::spotsAtStart = nullptr;
std::vector<engine::SceneObject*>* ProbeAction::objectsAtStart = nullptr;

void ProbeAction::OnStart() {
    // Counting begins anew at each start, so an action that is started again gets its full number
    // of updates.
    updated_ = 0;
    Note("start");
    if (labelsAtStart) {
        labelsAtStart->push_back(label.value());
    }
    if (spotsAtStart && spot.authored()) {
        spotsAtStart->push_back(spot.value());
    }
    if (objectsAtStart && object.authored()) {
        objectsAtStart->push_back(object.value().Get());
    }
    // Zero means finishing inside OnStart, before an update.
    if (updates.value() == 0) {
        EndAction(succeed.value());
    }
}

void ProbeAction::OnUpdate() {
    Note("update");
    // A negative count fails the first test and never ends the action. With 2, the first update
    // counts to 1 and the second reaches 2 and ends it.
    if (updates.value() >= 0 && ++updated_ >= updates.value()) {
        EndAction(succeed.value());
    }
}

void ProbeAction::Note(const std::string& hook) {
    // Updates are dropped, so the journal does not grow with each frame.
    if (journal && hook != "update") {
        journal->push_back(label.value() + "." + hook);
    }
}

void MoveProbe::OnStart() {
    move_ = engine::Tween::Move(agentTransform(), spot.value(), seconds.value())
                .SetLink(agent())
                .OnComplete([this] { EndAction(true); });
}

void MoveProbe::OnStop() {
    // The callback captures this, so the tween must not complete after the action has stopped.
    move_.Kill();
}

void RegisterFsmTestTypes(engine::TypeRegistry& registry) {
    registry.Component<Pinger>("Pinger")
        .Field("ready", &Pinger::ready)
        .Field("partner", &Pinger::partner)
        .Operation("Ping", &Pinger::Ping)
        .Operation("Double", &Pinger::Double)
        .Operation("IsReady", &Pinger::IsReady)
        .Operation("GetPartner", &Pinger::GetPartner);
    registry.Action<ProbeAction>("Probe")
        .Param("label", &ProbeAction::label)
        .Param("updates", &ProbeAction::updates)
        .Param("succeed", &ProbeAction::succeed)
        .Param("spot", &ProbeAction::spot)
        .Param("object", &ProbeAction::object);
    registry.Action<MoveProbe>("MoveProbe")
        .Param("spot", &MoveProbe::spot)
        .Param("seconds", &MoveProbe::seconds);
}

// Keep one Journal at a time: a second would redirect the pointers, and whichever is destroyed
// first clears them for both.
Journal::Journal() {
    ProbeAction::journal = &hooks;
    ProbeAction::labelsAtStart = &labels;
    ProbeAction::spotsAtStart = &spots;
    ProbeAction::objectsAtStart = &objects;
}

Journal::~Journal() {
    ProbeAction::journal = nullptr;
    ProbeAction::labelsAtStart = nullptr;
    ProbeAction::spotsAtStart = nullptr;
    ProbeAction::objectsAtStart = nullptr;
}

bool Journal::Has(const std::string& entry) const {
    return std::find(hooks.begin(), hooks.end(), entry) != hooks.end();
}

testsupport::TestWorldOptions FsmWorld() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "fsm";
    // The fixture graphs load while the world is built, so their types have to be handed over with
    // the options.
    options.extraTypes = RegisterFsmTestTypes;
    return options;
}

engine::GraphOwner& OwnerRunning(engine::World& world, const std::string& name, const std::string& graph) {
    engine::SceneObject& object = world.CreateObject(name);
    auto& owner = *object.AddComponent<engine::GraphOwner>();
    // ASSERT macros cannot be used in a function that returns a value, so EXPECT it is.
    EXPECT_TRUE(owner.SetGraph(graph)) << graph;
    EXPECT_TRUE(owner.StartGraph()) << graph;
    return owner;
}

} // namespace fsmtest
