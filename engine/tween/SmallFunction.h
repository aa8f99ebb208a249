/*
 * Builds a callable, or a unique_ptr to it, inside a byte buffer and remembers its type through a
 * pointer to a static table of two functions. One function calls the object, the other moves or
 * destroys it, so calls, moves and destruction go through that table. A null table pointer means
 * empty, and it has to be null whenever the buffer holds no live object.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 32>
class SmallFunction;

// A move-only callable that stores callables of up to Capacity bytes (a component pointer and a few
// values) in place, so that giving a pooled tween its callbacks does not allocate. Larger callables are
// kept on the heap.
template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    // Pointer-aligned storage and one pointer to the callable's operations keep a tween's setter small
    // enough for its per-frame record.
    static constexpr std::size_t kAlignment = alignof(void*);

    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    // The requires-clause keeps SmallFunction itself out; clang-tidy 14 does not read it.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) SmallFunction(F&& function) {
        Emplace(std::forward<F>(function));
    }

    SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        // Without this test a self-move would destroy the callable before taking it.
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return operations_ != nullptr; }
    // Test for emptiness first, since an empty one has no table to call through. The callable runs
    // as a non-const lvalue even here, so a mutable lambda keeps its changes between calls.
    R operator()(Args... args) const { return operations_->invoke(Storage(), std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (operations_) {
            operations_->manage(Operation::Destroy, Storage(), nullptr);
        }
        operations_ = nullptr;
    }

    // The move must not throw because Manage and the move operations are noexcept; other callables
    // are boxed, and then just the pointer moves. With 8-byte pointers, a lambda holding a pointer
    // and three floats takes 24 bytes and fits the default 32, while one of 40 bytes is boxed.
    template <class F>
    static constexpr bool
        kStoresInPlace = sizeof(F) <= Capacity &&
                         (alignof(F) <= kAlignment) && std::is_nothrow_move_constructible_v<F>;

private:
    enum class Operation { MoveTo, Destroy };
    // Arguments travel as declared, so small values go in registers.
    using Invoker = R (*)(void*, Args...);
    using Manager = void (*)(Operation, void* self, void* destination) noexcept;
    struct Operations {
        Invoker invoke;
        Manager manage;
    };

    // MoveTo falls through to the destruction of the source, so after either operation self holds
    // no object and its owner must drop its table pointer.
    template <class Stored>
    static void Manage(Operation operation, void* self, void* destination) noexcept {
        auto* stored = static_cast<Stored*>(self);
        if (operation == Operation::MoveTo) {
            std::construct_at(static_cast<Stored*>(destination), std::move(*stored));
        }
        std::destroy_at(stored);
    }

    template <class Fn>
    static R InvokeInPlace(void* self, Args... args) {
        return std::invoke(*static_cast<Fn*>(self), std::forward<Args>(args)...);
    }

    template <class Fn>
    static R InvokeBoxed(void* self, Args... args) {
        return std::invoke(**static_cast<std::unique_ptr<Fn>*>(self), std::forward<Args>(args)...);
    }

    template <class Fn>
    static constexpr Operations kInPlace{&InvokeInPlace<Fn>, &Manage<Fn>};
    template <class Fn>
    static constexpr Operations kBoxed{&InvokeBoxed<Fn>, &Manage<std::unique_ptr<Fn>>};

    // Expects an empty wrapper, because it destroys nothing first. The table pointer is set last,
    // after the construction that may throw.
    template <class F>
    void Emplace(F&& function) {
        using Fn = std::decay_t<F>;
        if constexpr (kStoresInPlace<Fn>) {
            std::construct_at(static_cast<Fn*>(Storage()), std::forward<F>(function));
            operations_ = &kInPlace<Fn>;
        } else {
            using Boxed = std::unique_ptr<Fn>;
            std::construct_at(static_cast<Boxed*>(Storage()),
                              std::make_unique<Fn>(std::forward<F>(function)));
            operations_ = &kBoxed<Fn>;
        }
    }

    // Expects this wrapper to be empty, hence the Reset before it in the move assignment. Clearing
    // the other's pointer keeps its destructor from destroying the object a second time.
    void TakeFrom(SmallFunction& other) noexcept {
        if (other.operations_) {
            other.operations_->manage(Operation::MoveTo, other.Storage(), Storage());
        }
        operations_ = std::exchange(other.operations_, nullptr);
    }

    void* Storage() const noexcept { return const_cast<std::byte*>(storage_); }

    static_assert(Capacity >= sizeof(std::unique_ptr<int>), "room for a boxed callable");
    static_assert(Capacity % kAlignment == 0, "no padding after the storage");
    alignas(kAlignment) std::byte storage_[Capacity] = {};
    const Operations* operations_ = nullptr;
};

} // namespace engine
