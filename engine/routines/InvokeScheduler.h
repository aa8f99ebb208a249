#pragma once

#include "engine/core/ObjectId.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct OperationInfo;
class World;

// Delayed calls of a component's own registered operations by name, in game time. Dropped when the
// component is destroyed.
class InvokeScheduler {
public:
    explicit InvokeScheduler(World& world) : world_(world) {}

    // A repeatSeconds of zero or less makes a single call.
    void Schedule(Component& component, std::string_view operation, float delaySeconds, float repeatSeconds);
    void Cancel(ObjectId owner, std::string_view operation);
    void CancelAll(ObjectId owner);
    bool IsInvoking(ObjectId owner, std::string_view operation) const;
    void Run();

private:
    struct Entry {
        ObjectId owner;
        std::string operation;
        const OperationInfo* info = nullptr;
        double due = 0.0;
        float repeat = 0.0F;
        bool cancelled = false;
    };
    void Compact();

    World& world_;
    std::vector<Entry> entries_;
    int iterating_ = 0;
    bool hasCancelled_ = false;
};

} // namespace engine
