/*
 * Builds the scenes that spline tests run on: a world that knows TriggerProbe, and a path, a
 * follower and a probe on separate objects. A trigger holds its operation as a name, so an
 * operation that tests want called has to be registered here as well as declared in the probe.
 * When a follower crosses a trigger, the probe appends to calls, and the tests read the crossings
 * back from there in the order they happened.
 */
#include "tests/engine/spline/SplineTestSupport.h"

#include "engine/reflect/Registration.h"

namespace splinetest {

void TriggerProbe::Halt(engine::Ref<engine::SceneObject> passer) {
    Note("Halt", passer);
    if (passer) {
        passer->GetComponent<engine::SplineFollower>()->SetFollow(false);
    }
}

std::vector<double> TriggerProbe::Percents() const {
    std::vector<double> percents;
    for (const Call& call : calls) {
        percents.push_back(call.percent);
    }
    return percents;
}

void TriggerProbe::Note(const char* operation, engine::Ref<engine::SceneObject> passer) {
    // Without a passer or a follower the percent is noted as -1, which lies outside the 0 to 1 of
    // a path and so can't pass for a position.
    const auto* follower = passer ? passer->GetComponent<engine::SplineFollower>() : nullptr;
    calls.push_back({operation, passer.Id(), follower ? follower->percent() : -1.0});
}

void RegisterSplineTestTypes(engine::TypeRegistry& registry) {
    registry.Component<TriggerProbe>("TriggerProbe")
        .Operation("Cross", &TriggerProbe::Cross)
        .Operation("Other", &TriggerProbe::Other)
        .Operation("Halt", &TriggerProbe::Halt);
}

testsupport::TestWorldOptions SplineWorldOptions() {
    testsupport::TestWorldOptions options;
    options.extraTypes = RegisterSplineTestTypes;
    return options;
}

engine::SplinePath& MakePath(engine::World& world, const std::string& name, std::vector<glm::vec3> points,
                             bool closed) {
    auto& path = *world.CreateObject(name).AddComponent<engine::SplinePath>();
    path.SetPoints(std::move(points));
    path.SetClosed(closed);
    return path;
}

engine::SplineFollower& MakeFollower(engine::World& world, engine::SplinePath& path, float speed,
                                     double percent) {
    auto& follower = *world.CreateObject("Follower").AddComponent<engine::SplineFollower>();
    follower.SetSpeed(speed);
    follower.SwitchPath(&path, percent);
    return follower;
}

TriggerProbe& MakeProbe(engine::World& world) {
    return *world.CreateObject("Probe").AddComponent<TriggerProbe>();
}

engine::SplineTrigger TriggerAt(double percent, engine::SplineTriggerDirection direction, TriggerProbe& probe,
                                std::string operation) {
    engine::SplineTrigger trigger;
    trigger.percent = percent;
    trigger.direction = direction;
    // The receiver is the probe's scene object, not the probe, so with no component named a second
    // probe on that object is called too.
    trigger.receiver = &probe.sceneObject();
    trigger.operation = std::move(operation);
    return trigger;
}

} // namespace splinetest
