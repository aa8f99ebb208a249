#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"

#include <glm/vec2.hpp>

namespace engine {
class Animator;
class GraphOwner;
class NavMeshAgent;
class SceneObject;
} // namespace engine

class CheckinPoint;
class SecurityPoint;
class Seat;

// A departing traveller. Its graph walks it through check-in and security to a seat; when an aircraft
// calls it, it walks to the aircraft's boarding point and boards.
class Passenger : public engine::Component {
public:
    static constexpr float kVisibleScale = 0.25F;
    static constexpr float kAppearSeconds = 0.5F;
    static constexpr float kBoardShrinkSeconds = 0.5F;
    static constexpr float kTurnSeconds = 0.1F;
    static constexpr const char* kSitParameter = "Sit";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GraphOwner> fsmOwner;
    // Fires once the passenger has boarded; the calling aircraft counts it.
    engine::Callback<> OnBoardComplete;
    // Walking speed for the graph, drawn from speedRange (both ends included) when created.
    float speed = 0.0F;
    glm::vec2 speedRange{12.0F, 17.0F};
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    // The seat it reserved; kept after the seat is freed at boarding.
    engine::Ref<Seat> seat;

    CheckinPoint* GetCheckinPoint() const;
    SecurityPoint* GetSecurityPoint() const;
    // Reserves a random free seat; none (and nothing reserved) when every seat is taken.
    Seat* GetWaitingPoint();
    // Where a passenger who found no free seat waits standing.
    engine::SceneObject* GetWaitingArea() const;
    void RotateTo(engine::Ref<engine::SceneObject> target);
    // Sits down when the reserved seat is one to sit on.
    void Sit();
    // Its graph has reached a check-in point: counted for the run.
    void CheckIn();
    // Frees the seat and sends the graph walking to the point.
    void OnBoardingTime(engine::Ref<engine::SceneObject> boardingPoint);
    // The graph reached the boarding point: the passenger counts as boarded at once and shrinks away.
    void InitDestroy();

protected:
    void Awake() override;
};
