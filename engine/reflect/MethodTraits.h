/*
 * Splits a member function pointer type into class, result and arguments, so that
 * TypeBuilder::Operation can check arity and convert an argument.
 */
#pragma once

#include <tuple>

namespace engine {

template <class M>
struct MethodTraits;

template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr std::size_t Arity = sizeof...(A);
};

template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};

} // namespace engine
