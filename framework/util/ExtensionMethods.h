#pragma once

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <iterator>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

struct LevelRange;

namespace engine {
class Canvas;
class SceneObject;
class Transform;
struct Rect;
} // namespace engine

// Helpers many parts of the game share: compact numbers, random picks and shuffles, remapping.
class ExtensionMethods {
public:
    // 9999 stays 9999; from 10,000 on: 12.3K, 2.5M, 1.2B.
    static std::string Format(float number);
    // The same thresholds with integer division: 12K, 2M.
    static std::string Format(int number);

    // The growth factors of the first range, in list order, that contains the level; 1 when none does.
    static float GetProfitMultiplier(const std::vector<LevelRange>& ranges, int level);
    static float GetCostMultiplier(const std::vector<LevelRange>& ranges, int level);

    // A uniformly chosen element, or a value-initialized one for an empty range (nothing drawn then).
    template <std::ranges::forward_range R>
    static std::ranges::range_value_t<R> Random(const R& range) {
        const auto count = static_cast<int>(std::ranges::distance(range));
        if (count == 0) {
            return {};
        }
        const int index = engine::World::Current().random().Range(0, count);
        return *std::ranges::next(std::ranges::begin(range), index);
    }

    // Fisher-Yates from the back, in place, with the shuffles' own generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random& random = rng();
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // A shuffled copy; the source is untouched.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> ShuffleAlloc(const R& range) {
        std::vector<std::ranges::range_value_t<R>> copy(std::ranges::begin(range), std::ranges::end(range));
        Shuffle(copy);
        return copy;
    }

    // Linear remap without clamping.
    static float Map(float value, float fromSource, float toSource, float fromTarget, float toTarget) {
        return (value - fromSource) / (toSource - fromSource) * (toTarget - fromTarget) + fromTarget;
    }
    static glm::vec3 ToVector3XZ(const glm::vec2& v) { return {v.x, 0.0F, v.y}; }
    static bool Contains(int layerMask, int layer) { return (layerMask & (1 << layer)) != 0; }

    // Carry the transform onto the target over time (default curve), reading the target anew every
    // step, so a moving target is followed and reached exactly at the end. Should the target go first,
    // the transform stays where it got to. The sequence dies with the transform's object.
    static engine::SequenceHandle MoveTo(engine::Transform& transform, const engine::Transform& target,
                                         float time);
    static engine::SequenceHandle RotateTo(engine::Transform& transform, const engine::Transform& target,
                                           float time);
    // Scales the object to the uniform scale over the seconds, then destroys it. The tween dies with
    // the object, should something else destroy it first.
    static engine::TweenHandle ScaleAndDestroy(engine::SceneObject& object, float scale, float seconds);

    // The object's screen rectangle seen through the canvas's camera, relative to the canvas centre
    // (one canvas unit per pixel); the zero rectangle without a camera, canvas rect or renderer.
    static engine::Rect GetRect(const engine::Canvas& canvas, const engine::SceneObject& go);

    // The shuffles' generator: a stream of the world's random numbers of its own, so that seeded runs
    // repeat exactly.
    static engine::Random& rng() { return engine::World::Current().RandomStream("ExtensionMethods.rng"); }
};
