#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTimings.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

class Text;
class World;

// The milliseconds each phase of the frame took, averaged over the last half second, in a corner of the
// screen above everything else. The window toggles it with F3; taps pass through it.
class FrameTimeOverlay : public Component {
public:
    static constexpr double kSampleSeconds = 0.5;

    // A new overlay in the world, kept across scene loads.
    static FrameTimeOverlay& Create(World& world);

    const std::string& label() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Sample();

    Ref<Text> text_;
    FrameTimings last_;
    double lastRealtime_ = 0.0;
    int frames_ = 0;
};

} // namespace engine
