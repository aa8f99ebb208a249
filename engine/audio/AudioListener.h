#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the game is heard from: spatial sources fade with their distance to this object. When several
// are enabled, the one enabled first is used.
class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
