/*
 * Checks that a borrowed list goes back when its handle leaves scope, and that a later borrow
 * reuses the buffer without the old contents.
 */
#include "engine/core/ScratchLists.h"

#include <gtest/gtest.h>

namespace {

using engine::ScratchLists;

TEST(ScratchLists, AListComesBackEmptyWithTheCapacityItWasGivenBackWith) {
    ScratchLists<int> lists;
    const int* storage = nullptr;
    {
        auto list = lists.Borrow();
        list->assign(100, 7);
        storage = list->data();
    }
    auto again = lists.Borrow();
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 100U);
    EXPECT_EQ(again->data(), storage) << "the same buffer, not a new allocation";
}

TEST(ScratchLists, ABorrowInsideABorrowGetsAListOfItsOwn) {
    ScratchLists<int> lists;
    {
        // Leaves one list with a buffer behind, so the outer borrow can take it and the inner one
        // must find it already in use.
        auto warm = lists.Borrow();
        warm->assign(8, 0);
    }
    auto outer = lists.Borrow();
    outer->assign({1, 2, 3});
    {
        auto inner = lists.Borrow();
        EXPECT_NE(inner->data(), outer->data());
        inner->assign({9, 9});
    }
    EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3})) << "the nested borrow left the outer list alone";
}

} // namespace
