/*
 * Keeps a list of named calls with due times and makes those that have come due each time Run is
 * called. Schedule resolves the name to its operation once and stores the pointer, so Run does no
 * lookup by name. Cancelling marks entries and Compact erases them, but not while Run is on the
 * stack, because Run walks the list by index and the operations it calls may schedule or cancel.
 */
#include "engine/routines/InvokeScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::Schedule(Component& component, std::string_view operation, float delaySeconds,
                               float repeatSeconds) {
    const TypeInfo* type = component.Type();
    const OperationInfo* info = type ? type->FindOperation(operation) : nullptr;
    if (!info) {
        Log::Warning("Invoke: '" + std::string(operation) + "' is not an operation of " +
                     (type ? type->Name() : std::string("an unregistered component")) + " on '" +
                     component.sceneObject().name() + "'.");
        return;
    }
    entries_.push_back({component.Id(), std::string(operation), info, world_.time().time() + delaySeconds,
                        repeatSeconds, false});
}

void InvokeScheduler::Cancel(ObjectId owner, std::string_view operation) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner && entry.operation == operation) {
            entry.cancelled = true;
            hasCancelled_ = true;
        }
    }
    Compact();
}

void InvokeScheduler::CancelAll(ObjectId owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) {
            entry.cancelled = true;
            hasCancelled_ = true;
        }
    }
    Compact();
}

bool InvokeScheduler::IsInvoking(ObjectId owner, std::string_view operation) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.cancelled && entry.owner == owner && entry.operation == operation;
    });
}

void InvokeScheduler::Run() {
    ++iterating_;
    const double now = world_.time().time();
    // Entries added by the calls below land past this count and wait for the next Run, even with
    // zero delay.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].due > now) {
            continue;
        }
        auto* component = static_cast<Component*>(ResolveObject(entries_[i].owner));
        if (!component) {
            entries_[i].cancelled = true;
            hasCancelled_ = true;
            continue;
        }
        const OperationInfo* info = entries_[i].info;
        if (entries_[i].repeat > 0.0F) {
            // Counted from the due time, not from now, so the rhythm does not drift: due 10.0 with
            // repeat 0.5, run at 10.2, gives 10.5. A late entry catches up by one call per Run.
            entries_[i].due += entries_[i].repeat;
        } else {
            // Marked before the call, so IsInvoking is already false for this entry inside it and
            // the operation can schedule itself again.
            entries_[i].cancelled = true;
            hasCancelled_ = true;
        }
        Value result;
        // The call may schedule more; entries_ can move, so nothing refers into it past this point.
        info->invoke(info->declaringType->FromRoot(component), Value{}, result);
    }
    --iterating_;
    Compact();
}

void InvokeScheduler::Compact() {
    if (iterating_ > 0 || !hasCancelled_) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
    hasCancelled_ = false;
}

} // namespace engine
