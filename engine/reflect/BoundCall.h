#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A callable whose capture is small and trivially copyable (a member pointer), kept in place. Type
// registration makes one per field and operation; std::function instantiates a manager and a handler
// for each, which was most of what the registration sources cost to compile.
template <class Signature>
class BoundCall;

template <class R, class... A>
class BoundCall<R(A...)> {
public:
    BoundCall() = default;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, BoundCall> && std::is_invocable_r_v<R, const F&, A...>)
        BoundCall(F function)
        : call_(&Invoke<F>) { // NOLINT(google-explicit-constructor): as std::function
        static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(storage_) &&
                          alignof(F) <= alignof(void*),
                      "the capture must be small and trivially copyable");
        ::new (static_cast<void*>(storage_)) F(function);
    }

    R operator()(A... arguments) const { return call_(storage_, std::forward<A>(arguments)...); }
    explicit operator bool() const { return call_ != nullptr; }

private:
    template <class F>
    static R Invoke(const void* storage, A... arguments) {
        return (*std::launder(static_cast<const F*>(storage)))(std::forward<A>(arguments)...);
    }

    alignas(void*) unsigned char storage_[2 * sizeof(void*)] = {};
    R (*call_)(const void*, A...) = nullptr;
};

} // namespace engine
