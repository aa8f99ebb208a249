/*
 * Declares the component and its optional label, which is filled in once, at start.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Shows "v<version>(<build>)" on its label.
class VersionDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> _versionText;

protected:
    void Start() override;
};
