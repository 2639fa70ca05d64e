// Item memory: a menu closed and another loaded reuses the kept blocks, no
// two live items ever share memory, whatever the number of blocks, and loading
// big menus again and again does not make the heap grow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <set>
#include <vector>

#include "menu/ItemPool.h"

namespace {

struct SBlock {
    char bytes[344];
};

// Allocates `count` items, fills each with its own byte, then checks them all.
std::vector<void*> FillAndCheck(size_t count) {
    std::vector<void*> items;
    for (size_t i = 0; i < count; ++i) {
        void* p = AllocateItemMemory(sizeof(SBlock));
        std::memset(p, static_cast<int>(i & 0xFF), sizeof(SBlock));
        items.push_back(p);
    }
    for (size_t i = 0; i < count; ++i) {
        const auto* b = static_cast<const SBlock*>(items[i]);
        EXPECT_EQ(b->bytes[0], static_cast<char>(i & 0xFF)) << "item " << i << " was overwritten";
        EXPECT_EQ(b->bytes[sizeof(SBlock) - 1], static_cast<char>(i & 0xFF)) << "item " << i << " was overwritten";
    }
    return items;
}

void FreeAll(const std::vector<void*>& items) {
    for (void* p : items) FreeItemMemory(p, sizeof(SBlock));
}

}  // namespace

TEST(ItemPool, LoadsAfterAClosedMenuGetWholeDistinctItems) {
    // Sizes below, at and far beyond what is kept between menus (a few blocks,
    // then tens of megabytes), each loaded after a bigger or smaller one.
    for (size_t count : {100u, 30000u, 120000u, 500u, 120000u}) {
        SCOPED_TRACE(count);
        const std::vector<void*> items = FillAndCheck(count);
        EXPECT_EQ(std::set<void*>(items.begin(), items.end()).size(), count);
        FreeAll(items);
    }
}

TEST(ItemPool, FreedItemsServeTheNextBeforeNewBlocks) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "items take the heap one by one under AddressSanitizer";
#endif
    std::vector<void*> first = FillAndCheck(1000);
    void* const kept = first.back();
    first.pop_back();
    FreeItemMemory(kept, sizeof(SBlock));
    void* again = AllocateItemMemory(sizeof(SBlock));
    EXPECT_EQ(again, kept);
    first.push_back(again);
    FreeAll(first);
}

TEST(ItemPool, BigMenusLoadedAgainAndAgainKeepTheHeapSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "items take the heap one by one under AddressSanitizer";
#endif
    // As a load does: the file read into one big buffer, the items made, the
    // buffer freed, later the menu closed.
    size_t heapAfter[6] = {};
    for (size_t& heap : heapAfter) {
        char* file = static_cast<char*>(std::malloc(20u << 20));
        ASSERT_NE(file, nullptr);
        std::memset(file, 'x', 20u << 20);
        const std::vector<void*> items = FillAndCheck(120000);
        std::free(file);
        FreeAll(items);
        heap = mallinfo2().arena;
    }
    EXPECT_LE(heapAfter[5], heapAfter[1]) << "the heap grew from " << (heapAfter[1] >> 20) << " MiB to "
                                          << (heapAfter[5] >> 20) << " MiB";
}
