#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace splinetest {

// A trigger receiver that notes who passed, where the passer stood, and under which operation.
class TriggerProbe : public engine::Component {
public:
    struct Call {
        std::string operation;
        engine::ObjectId passer;
        double percent = -1.0;
    };
    std::vector<Call> calls;

    void Cross(engine::Ref<engine::SceneObject> passer) { Note("Cross", passer); }
    void Other(engine::Ref<engine::SceneObject> passer) { Note("Other", passer); }
    // Halts the passer's follower on the spot, as a stop sign on the road does.
    void Halt(engine::Ref<engine::SceneObject> passer);

    std::vector<double> Percents() const;

private:
    void Note(const char* operation, engine::Ref<engine::SceneObject> passer);
};

void RegisterSplineTestTypes(engine::TypeRegistry& registry);
testsupport::TestWorldOptions SplineWorldOptions();

engine::SplinePath& MakePath(engine::World& world, const std::string& name, std::vector<glm::vec3> points,
                             bool closed = false);
engine::SplineFollower& MakeFollower(engine::World& world, engine::SplinePath& path, float speed,
                                     double percent = 0.0);
TriggerProbe& MakeProbe(engine::World& world);
engine::SplineTrigger TriggerAt(double percent, engine::SplineTriggerDirection direction, TriggerProbe& probe,
                                std::string operation = "Cross");

} // namespace splinetest
