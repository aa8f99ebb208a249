#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GraphOwner;
} // namespace engine

// A pilot who waits on the apron while a new player learns the ropes. The tutorial's end switches
// the graph on; the graph walks the pilot off and calls DestroyReady to make the pilot vanish.
class Pilot : public engine::Component {
public:
    static constexpr float kShrinkSeconds = 0.25F;

    engine::Ref<engine::GraphOwner> fsmOwner;
    engine::Ref<engine::Animator> animator;

    // Enables the graph owner, which starts the graph.
    void OnTutorialFinish();
    // Shrinks to nothing, then destroys the pilot.
    void DestroyReady();
};
