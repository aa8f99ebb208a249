#pragma once

#include <cstdint>
#include <memory>
#include <utility>

// Lets a tween's callback reach the action run that started the tween and nothing else: once the
// action is gone, or has started again, the callback does nothing. Graph actions outlive neither
// their owner nor their graph, but a tween may.
class ActionRunGuard {
public:
    ActionRunGuard() : serial_(std::make_shared<std::uint32_t>(0)) {}

    void NewRun() { ++*serial_; }

    template <class F>
    auto Guard(F callback) const {
        return
            [serial = std::weak_ptr<std::uint32_t>(serial_), run = *serial_, callback = std::move(callback)] {
                const auto live = serial.lock();
                if (live && *live == run) {
                    callback();
                }
            };
    }

private:
    std::shared_ptr<std::uint32_t> serial_;
};
