#pragma once

#include "engine/tween/TweenNode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::tweening {

// Storage of tween records in fixed chunks: a record never moves, so callbacks may create tweens while
// others are stepping. Released records keep their list capacity; once the pool has grown to the
// game's peak, making tweens allocates nothing.
class TweenPool {
public:
    static constexpr std::uint32_t kChunkSize = 256;
    static constexpr std::size_t kReservedSequenceEntries = 4;

    TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    // A fresh record, alive, with a new serial.
    std::uint32_t Acquire();
    // Back to the free list, together with the tweens nested in it.
    void Release(std::uint32_t slot);

    TweenNode& operator[](std::uint32_t slot) { return chunks_[slot / kChunkSize]->nodes[slot % kChunkSize]; }
    const TweenNode& operator[](std::uint32_t slot) const {
        return chunks_[slot / kChunkSize]->nodes[slot % kChunkSize];
    }
    // The live record the id names, or nothing.
    TweenNode* Find(TweenId id);
    const TweenNode* Find(TweenId id) const;

    std::size_t Capacity() const { return chunks_.size() * kChunkSize; }
    std::size_t InUse() const { return Capacity() - free_.size(); }

private:
    // The per-frame records side by side, so that stepping streams through memory; their extras apart.
    struct Chunk {
        std::array<TweenNode, kChunkSize> nodes;
        std::array<TweenExtras, kChunkSize> extras;
    };
    void Grow();

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;
};

} // namespace engine::tweening
