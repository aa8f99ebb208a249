/*
 * Checks that the overlay's label is empty until a sample has been taken and then names the frame
 * and its phases with times in milliseconds.
 */
#include "engine/app/FrameTimeOverlay.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimeOverlay, ShowsTheFrameAndEachOfItsPhasesInMilliseconds) {
    testsupport::TestWorld tw;
    const engine::FrameTimeOverlay& overlay = engine::FrameTimeOverlay::Create(tw.world());
    EXPECT_TRUE(overlay.label().empty());
    // Over half a second of frames: one sample.
    tw.Step(40);
    const std::string& label = overlay.label();
    EXPECT_EQ(label.rfind("frame", 0), 0U) << label;
    // Count closes the enum, so the loop also covers a phase added before it later.
    for (std::size_t i = 0; i < static_cast<std::size_t>(engine::FramePhase::Count); ++i) {
        const char* name = engine::FrameTimings::Name(static_cast<engine::FramePhase>(i));
        EXPECT_NE(label.find(name), std::string::npos) << name << " missing from\n" << label;
    }
    EXPECT_NE(label.find(" ms"), std::string::npos);
}

} // namespace
