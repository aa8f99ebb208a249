#pragma once

#include <utility>
#include <vector>

namespace engine {

// Lists lent for the length of one call and given back with their capacity, so that work which may
// run inside itself (a hook that activates or destroys more objects) reuses its buffers instead of
// allocating a list per call.
template <class T>
class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& lists) : lists_(lists), list_(lists.Take()) {}
        ~Lease() { lists_.Give(std::move(list_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        ScratchLists& lists_;
        std::vector<T> list_;
    };

    // An empty list, with the capacity an earlier call left it.
    Lease Borrow() { return Lease(*this); }

private:
    std::vector<T> Take() {
        if (idle_.empty()) {
            return {};
        }
        std::vector<T> list = std::move(idle_.back());
        idle_.pop_back();
        return list;
    }

    void Give(std::vector<T> list) {
        list.clear();
        idle_.push_back(std::move(list));
    }

    std::vector<std::vector<T>> idle_;
};

} // namespace engine
