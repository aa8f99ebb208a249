#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/MethodTraits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// A listener is an owner and a handler. Two listeners built separately from the same owner and member
// function are equal, so removal matches a freshly built listener.
template <class... Args>
class Listener {
public:
    using Thunk = void (*)(Object&, Args...);

    template <auto Method, class C>
    static Listener Bind(C& owner) {
        Listener listener;
        listener.owner_ = static_cast<const Object&>(owner).Id();
        listener.hasOwner_ = true;
        listener.thunk_ = [](Object& target, Args... args) { (static_cast<C&>(target).*Method)(args...); };
        return listener;
    }

    // A code listener with an optional owner; it equals only its own copies.
    static Listener Function(std::function<void(Args...)> function, const Object* owner = nullptr) {
        Listener listener;
        if (owner) {
            listener.owner_ = owner->Id();
            listener.hasOwner_ = true;
        }
        listener.function_ = std::make_shared<const std::function<void(Args...)>>(std::move(function));
        return listener;
    }

    bool SameAs(const Listener& other) const {
        return owner_ == other.owner_ && thunk_ == other.thunk_ && function_ == other.function_;
    }
    bool OwnerGone() const { return hasOwner_ && ResolveObject(owner_) == nullptr; }
    ObjectId Owner() const { return owner_; }

    // Calls the handler; a listener whose owner is gone is not called and reports false.
    // The handler may move this listener (by adding to the list that holds it): nothing of it is read
    // once the handler runs.
    bool Call(Args... args) const {
        if (const Thunk thunk = thunk_) {
            Object* target = ResolveObject(owner_);
            if (!target) {
                return false;
            }
            thunk(*target, args...);
            return true;
        }
        if (OwnerGone()) {
            return false;
        }
        // The function outlives its call without a count of its own: the list marks removed listeners
        // and drops them only when no call of it is running, and moving the listener keeps the function.
        const std::function<void(Args...)>* function = function_.get();
        (*function)(args...);
        return true;
    }

private:
    ObjectId owner_;
    bool hasOwner_ = false;
    Thunk thunk_ = nullptr;
    std::shared_ptr<const std::function<void(Args...)>> function_;
};

// Binds a member function of a component as a listener: Bind<&Foo::OnMoneyChanged>(*this).
template <auto Method>
auto Bind(typename MethodTraits<decltype(Method)>::Class& owner) {
    using Traits = MethodTraits<decltype(Method)>;
    return []<class... A>(std::tuple<A...>*, auto& target) {
        return Listener<A...>::template Bind<Method>(target);
    }(static_cast<typename Traits::Args*>(nullptr), owner);
}

// Multicast callback field. Listeners run in the order they were added; one added twice runs twice.
// Listeners added while it runs wait for the next call; listeners whose owner was destroyed are dropped.
template <class... Args>
class Callback {
public:
    void Add(Listener<Args...> listener) { entries_.push_back({std::move(listener), false}); }

    template <auto Method, class C>
    void Add(C& owner) {
        Add(Listener<Args...>::template Bind<Method>(owner));
    }

    void Remove(const Listener<Args...>& listener) {
        for (Entry& entry : entries_) {
            if (!entry.removed && entry.listener.SameAs(listener)) {
                entry.removed = true;
                hasRemoved_ = true;
            }
        }
        CompactIfIdle();
    }

    template <auto Method, class C>
    void Remove(C& owner) {
        Remove(Listener<Args...>::template Bind<Method>(owner));
    }

    void Clear() {
        for (Entry& entry : entries_) {
            entry.removed = true;
        }
        hasRemoved_ = !entries_.empty();
        CompactIfIdle();
    }

    bool HasListeners() const {
        for (const Entry& entry : entries_) {
            if (!entry.removed && !entry.listener.OwnerGone()) {
                return true;
            }
        }
        return false;
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const Entry& entry : entries_) {
            count += (!entry.removed && !entry.listener.OwnerGone()) ? 1 : 0;
        }
        return count;
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) {
                continue;
            }
            // Call reads what it needs before the handler runs, so a handler that adds listeners (and
            // moves the entries) is safe without copying the listener.
            if (!entries_[i].listener.Call(args...)) {
                entries_[i].removed = true;
                hasRemoved_ = true;
            }
        }
        --depth_;
        CompactIfIdle();
    }

    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Listener<Args...> listener;
        bool removed;
    };

    void CompactIfIdle() {
        if (depth_ > 0 || !hasRemoved_) {
            return;
        }
        std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
        hasRemoved_ = false;
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool hasRemoved_ = false;
};

} // namespace engine
