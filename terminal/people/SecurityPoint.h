#pragma once

#include "engine/core/Component.h"

// A security lane a passenger passes; it joins the airport's security area on its first frame.
class SecurityPoint : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;
};
