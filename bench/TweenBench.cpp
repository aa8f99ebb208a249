// The tween engine per frame: thousands of running float and vector tweens, next to the same curve stepped
// through tweeny, and tweens starting and finishing every frame. Every benchmark reports the allocations
// of a steady-state frame.
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <ctime>
#include <glm/vec3.hpp>
#include <memory>
#include <tweeny/tweeny.h>
#include <vector>

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
// Eight frames are about 0.13 s, less than the shortest yoyo tween's 0.5 s, so those tweens are
// all still on their first leg when timing starts.
constexpr int kWarmUpFrames = 8;

// A world with nothing in it but the tween system.
class TweenWorld {
public:
    TweenWorld() {
        RegisterGameTypes(types_);
        engine::WorldSettings settings;
        settings.autosaveIntervalSeconds = 0.0F;
        world_ = std::make_unique<engine::World>(types_, settings);
        world_->AddSystem(std::make_unique<engine::TweenSystem>(*world_));
    }
    // Only a reference is handed out; the world lives and dies with this object.
    engine::World& world() { return *world_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->Step(kFrameStep);
        }
    }

private:
    // The world is built on this registry, so the registry comes first here and is destroyed last.
    engine::TypeRegistry types_;
    std::unique_ptr<engine::World> world_;
};

// Call this straight after the timed loop, as anything allocated in between would be charged to
// the frames. The allocation figure is taken first, because adding entries to the counter map
// allocates too. Items are iterations times tweens, so the reported rate is tween updates per
// second.
void ReportAllocations(benchmark::State& state, std::size_t allocationsBefore, std::int64_t tweens) {
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    state.counters["tweens"] = static_cast<double>(tweens);
    state.SetItemsProcessed(state.iterations() * tweens);
}

// Endless yoyo tweens, OutQuad, each writing its own element.
template <class T>
void TweenValues(benchmark::State& state, const T& end) {
    TweenWorld tw;
    const auto count = static_cast<std::size_t>(state.range(0));
    // Sized once and never resized. The callbacks reach their element through the vector and an
    // index captured by value, so each tween keeps to its own slot.
    std::vector<T> values(count, T(0.0F));
    for (std::size_t i = 0; i < count; ++i) {
        // Durations run from 0.5 to 1.1 s in steps of 0.1 (i = 3 gets 0.8), so the turnarounds are
        // spread over different frames instead of all falling on one.
        engine::Tween::To([&values, i] { return values[i]; }, [&values, i](const T& v) { values[i] = v; },
                          end, 0.5F + static_cast<float>(i % 7) * 0.1F)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    tw.Step(kWarmUpFrames);
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        tw.Step();
        // Makes the compiler treat the written values as used, so the stores can't be dropped.
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, allocationsBefore, state.range(0));
}

void BM_TweenFloats(benchmark::State& state) {
    TweenValues(state, 1.0F);
}
BENCHMARK(BM_TweenFloats)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TweenVectors(benchmark::State& state) {
    TweenValues(state, glm::vec3(1.0F, 2.0F, 3.0F));
}
BENCHMARK(BM_TweenVectors)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Move tweens on scene objects: handles resolved and transforms written every frame.
void BM_TweenTransforms(benchmark::State& state) {
    TweenWorld tw;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& body = tw.world().CreateObject("body").transform();
        // Uses the same seven durations as TweenValues, so the difference in time comes from the
        // target being a transform and not from the pattern of turnarounds.
        engine::Tween::Move(body, {1.0F, 2.0F, 3.0F}, 0.5F + static_cast<float>(i % 7) * 0.1F)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    tw.Step(kWarmUpFrames);
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        tw.Step();
    }
    ReportAllocations(state, allocationsBefore, state.range(0));
}
BENCHMARK(BM_TweenTransforms)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same curve (OutQuad, back and forth) stepped through tweeny, one tween object per value.
template <class Tweeny, class Store>
void StepTweeny(std::vector<Tweeny>& tweens, Store store) {
    // Tweeny counts whole milliseconds, so 16.67 is rounded to 17 and its tweens advance about 2%
    // faster than the engine's. The signed integer type matters as well: given a float, step()
    // would take the number as a share of the whole tween.
    constexpr auto kFrameMilliseconds = static_cast<std::int32_t>(1000.0 * kFrameStep + 0.5);
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        // A reference, because step() and the direction calls change the tween; a copy would leave
        // the stored one standing still.
        Tweeny& tween = tweens[i];
        store(i, tween.step(kFrameMilliseconds));
        // Tweeny has no yoyo setting in use here, so the direction is flipped by hand at either
        // end. Progress is clamped to the range 0 to 1, which is why the end is reliably hit: a
        // 500 ms tween is at 493 after 29 steps, and the 30th would reach 510 but stops at 500 and
        // turns round.
        if (tween.progress() >= 1.0F) {
            tween.backward();
        } else if (tween.progress() <= 0.0F) {
            tween.forward();
        }
    }
}

// Times frames of the tweeny tweens after the same warm-up as the engine's.
template <class Tweeny, class T, class Store>
void MeasureTweeny(benchmark::State& state, std::vector<Tweeny>& tweens, const std::vector<T>& values,
                   Store store) {
    // Goes through the same StepTweeny call as the timed loop, so the tweens enter it already
    // under way.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        StepTweeny(tweens, store);
    }
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        StepTweeny(tweens, store);
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, allocationsBefore, state.range(0));
}

std::uint16_t TweenyDuration(std::size_t i) {
    // The engine tweens' durations in milliseconds: 500 for i = 0, 800 for i = 3, 1100 at most,
    // which fits easily in 16 bits.
    return static_cast<std::uint16_t>(500 + (i % 7) * 100);
}

void BM_TweenyFloats(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0F);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        tweens.push_back(
            tweeny::from(0.0F).to(1.0F).during(TweenyDuration(i)).via(tweeny::easing::quadraticOut));
    }
    // The store callback writes each result into a vector, so both libraries pay for putting the
    // value somewhere.
    MeasureTweeny(state, tweens, values, [&values](std::size_t i, float v) { values[i] = v; });
}
BENCHMARK(BM_TweenyFloats)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TweenyVectors(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<glm::vec3> values(count, glm::vec3(0.0F));
    std::vector<tweeny::tween<float, float, float>> tweens;
    tweens.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        tweens.push_back(tweeny::from(0.0F, 0.0F, 0.0F)
                             .to(1.0F, 2.0F, 3.0F)
                             .during(TweenyDuration(i))
                             .via(tweeny::easing::quadraticOut));
    }
    // A tween of three floats yields an array, which is copied into a vec3 by component to match
    // what the engine's vector tween writes.
    MeasureTweeny(state, tweens, values, [&values](std::size_t i, const std::array<float, 3>& v) {
        values[i] = {v[0], v[1], v[2]};
    });
}
BENCHMARK(BM_TweenyVectors)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Our float tweens and the same curves through tweeny, stepped frame for frame side by side in one run:
// the counters give each one's time per tween and how many times faster ours are.
void BM_TweenFloatsAgainstTweeny(benchmark::State& state) {
    TweenWorld tw;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> ours(count, 0.0F);
    std::vector<float> theirs(count, 0.0F);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        engine::Tween::To([&ours, i] { return ours[i]; }, [&ours, i](float v) { ours[i] = v; }, 1.0F,
                          0.5F + static_cast<float>(i % 7) * 0.1F)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
        tweens.push_back(
            tweeny::from(0.0F).to(1.0F).during(TweenyDuration(i)).via(tweeny::easing::quadraticOut));
    }
    const auto store = [&theirs](std::size_t i, float v) { theirs[i] = v; };
    tw.Step(kWarmUpFrames);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        StepTweeny(tweens, store);
    }
    // The thread's own processor time, so that other work on the machine does not tilt the ratio.
    double oursSeconds = 0.0;
    double theirsSeconds = 0.0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        tw.Step();
        const double between = ThreadSeconds();
        StepTweeny(tweens, store);
        const double end = ThreadSeconds();
        oursSeconds += between - start;
        theirsSeconds += end - between;
        benchmark::DoNotOptimize(ours.data());
        benchmark::DoNotOptimize(theirs.data());
    }
    const double steps = static_cast<double>(state.iterations()) * static_cast<double>(count);
    const double oursNs = oursSeconds * 1e9 / steps;
    const double theirsNs = theirsSeconds * 1e9 / steps;
    state.counters["ours_ns/tween"] = oursNs;
    state.counters["tweeny_ns/tween"] = theirsNs;
    state.counters["times_faster"] = oursNs > 0.0 ? theirsNs / oursNs : 0.0;
}
BENCHMARK(BM_TweenFloatsAgainstTweeny)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Spawns a batch and steps a frame, through the warm-up and then timed, with this many tweens running.
template <class Spawn>
void MeasureChurn(benchmark::State& state, TweenWorld& tw, Spawn spawn, int warmUpFrames,
                  std::int64_t tweens) {
    // The warm-up has to outlast the lifetime of one batch. Only then do as many tweens finish as
    // start in each frame, and the timed loop sees a constant number running.
    for (int i = 0; i < warmUpFrames; ++i) {
        spawn();
        tw.Step();
    }
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        spawn();
        tw.Step();
    }
    ReportAllocations(state, allocationsBefore, tweens);
}

// Steady churn: every frame the given number of two-frame tweens start (with a completion callback) and
// as many finish, so twice that number run at any time.
void BM_TweenChurn(benchmark::State& state) {
    TweenWorld tw;
    const auto perFrame = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(perFrame, 0.0F);
    int completions = 0;
    // Successive batches write to the same elements, so two running tweens share each value. That
    // does no harm here, since the values are never read as a result and the work per tween stays
    // the same.
    const auto spawn = [&] {
        for (std::size_t i = 0; i < perFrame; ++i) {
            engine::Tween::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; },
                              1.0F, static_cast<float>(2.0 * kFrameStep))
                .OnComplete([&completions] { ++completions; });
        }
    };
    // A tween lasts two frames, so the current batch and the previous one overlap: 1000 per frame
    // means 2000 running.
    MeasureChurn(state, tw, spawn, kWarmUpFrames, state.range(0) * 2);
    // Keeps the count alive for the compiler, which could otherwise discard it as unused.
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_TweenChurn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Steady churn of small sequences (two nested tweens and a callback each).
void BM_TweenSequenceChurn(benchmark::State& state) {
    TweenWorld tw;
    const auto perFrame = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(perFrame, 0.0F);
    int callbacks = 0;
    const auto spawn = [&] {
        for (std::size_t i = 0; i < perFrame; ++i) {
            auto get = [&values, i] { return values[i]; };
            auto set = [&values, i](float v) { values[i] = v; };
            // The steps run one after the other: one frame up to 1, one frame back to 0, then the
            // callback. Both tweens use the same getter and setter, so the second carries on from
            // the element the first has written.
            engine::Tween::Sequence()
                .Append(engine::Tween::To(get, set, 1.0F, static_cast<float>(kFrameStep)))
                .Append(engine::Tween::To(get, set, 0.0F, static_cast<float>(kFrameStep)))
                .AppendCallback([&callbacks] { ++callbacks; });
        }
    };
    // Warms up for 32 frames, four times as long as the plain churn. The tween count is given as
    // three per sequence started in a frame, so an argument of 1000 is reported as 3000.
    MeasureChurn(state, tw, spawn, kWarmUpFrames * 4, state.range(0) * 3);
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_TweenSequenceChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
