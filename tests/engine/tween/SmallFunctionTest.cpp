/*
 * Checks a callable wrapper with room for 32 bytes in both ways it can hold its target: in place
 * and on the heap. A counter shared by the test and the captured guard rises with each
 * construction and falls with each destruction, so after every move it must read exactly one. The
 * same run of moves serves a small and a large lambda, and a separate test takes a callable ruled
 * out by its alignment.
 */
#include "engine/tween/SmallFunction.h"

#include <array>
#include <gtest/gtest.h>
#include <utility>

namespace {

using engine::SmallFunction;

// Counts how many copies of a callable are alive, so that a lost or doubled destruction shows.
struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    // A move adds to the count because the source still has its own destructor to run; a wrapper
    // that forgets to destroy the source leaves 2.
    Alive(Alive&& other) noexcept : count(other.count) { ++*count; }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    Alive& operator=(Alive&&) = delete;
    ~Alive() { --*count; }
};

// At 16 bytes it would fit into 32 by size, so the alignment alone keeps it out of the buffer.
struct alignas(16) OverAligned {
    float value = 0.0F;
    float operator()(float x) const { return x + value; }
};

// Calls, moves, calls again and lets go of a callable, checking its copies on the way.
template <class F>
void ExpectCallsMovesAndLetsGo(F make) {
    int alive = 0;
    {
        SmallFunction<int(int), 32> first(make(&alive));
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(first(2), 5);
        SmallFunction<int(int), 32> second(std::move(first));
        EXPECT_FALSE(first); // NOLINT(bugprone-use-after-move): a moved-from function is empty
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(second(4), 7);
        SmallFunction<int(int), 32> third;
        third = std::move(second);
        EXPECT_EQ(third(0), 3);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(SmallFunction, SmallCallablesStayInPlaceAndLargeOnesOnTheHeapBothWorking) {
    auto small = [](int* alive) { return [guard = Alive(alive)](int x) { return x + 3; }; };
    // Sixteen ints exceed the 32 bytes. Only the first is 3 and the rest are zero, so both lambdas
    // return x + 3 and can share the same expectations.
    auto large = [](int* alive) {
        return [guard = Alive(alive), padding = std::array<int, 16>{3}](int x) { return x + padding[0]; };
    };
    // Inside decltype the call is never evaluated, so the null counter is not touched.
    static_assert(SmallFunction<int(int), 32>::kStoresInPlace<decltype(small(nullptr))>);
    static_assert(!SmallFunction<int(int), 32>::kStoresInPlace<decltype(large(nullptr))>);
    ExpectCallsMovesAndLetsGo(small);
    ExpectCallsMovesAndLetsGo(large);
}

TEST(SmallFunction, OverAlignedCallablesAreBoxedAndStillCalled) {
    static_assert(!SmallFunction<float(float), 32>::kStoresInPlace<OverAligned>);
    SmallFunction<float(float), 32> function(OverAligned{1.5F});
    SmallFunction<float(float), 32> moved(std::move(function));
    EXPECT_FLOAT_EQ(moved(2.0F), 3.5F);
    moved.Reset();
    EXPECT_FALSE(moved);
}

} // namespace
