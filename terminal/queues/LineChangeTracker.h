#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"
#include "terminal/queues/Line.h"

// Turns a line's change notifications into a yes/no "somebody is queuing" signal.
class LineChangeTracker : public engine::Component {
public:
    engine::Ref<Line> line;
    engine::Callback<bool> OnLineChanged;

    void OnLineUpdated();

protected:
    void Start() override;
};
