#include "menu/ItemPool.h"

#include <mutex>
#include <new>
#include <vector>

// Under AddressSanitizer every item keeps its own heap allocation, so that a
// use after free is still found.
#if defined(__SANITIZE_ADDRESS__)
#define LK_ITEM_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LK_ITEM_POOL 0
#endif
#endif
#ifndef LK_ITEM_POOL
#define LK_ITEM_POOL 1
#endif

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kSlotAlign = alignof(void*);  // items hold pointers, ints and doubles
constexpr std::size_t kMaxSlot = kBlockBytes / 32;  // bigger objects take the heap

struct FreeSlot {
    FreeSlot* next;
};

// The items of one size. Sizes get a pool on first use and keep it, so an
// allocation and its release always agree on where the memory came from.
struct SizePool {
    std::size_t slot = 0;  // 0: not taken yet
    FreeSlot* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    std::size_t live = 0;
    std::vector<char*> blocks;
};

struct Pools {
    std::mutex mutex;
    SizePool sizes[8];  // the item classes

    SizePool* Find(std::size_t slot, bool take) {
        for (SizePool& p : sizes) {
            if (p.slot == slot) return &p;
            if (p.slot == 0) {
                if (!take) return nullptr;
                p.slot = slot;
                return &p;
            }
        }
        return nullptr;
    }
};

// Never destroyed: items in objects with static storage may be freed during exit.
Pools& ThePools() {
    static Pools* pools = new Pools;
    return *pools;
}

std::size_t SlotOf(std::size_t size) { return (size + kSlotAlign - 1) & ~(kSlotAlign - 1); }

}  // namespace

void* AllocateItemMemory(std::size_t size) {
    const std::size_t slot = SlotOf(size);
    if (!LK_ITEM_POOL || slot > kMaxSlot) return ::operator new(size);
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    SizePool* pool = pools.Find(slot, true);
    if (!pool) return ::operator new(size);
    if (FreeSlot* reused = pool->free) {
        pool->free = reused->next;
        ++pool->live;
        return reused;
    }
    if (pool->next == pool->end) {
        pool->blocks.reserve(pool->blocks.size() + 1);
        char* block = static_cast<char*>(::operator new(kBlockBytes));
        pool->blocks.push_back(block);
        pool->next = block;
        pool->end = block + (kBlockBytes / slot) * slot;
    }
    void* p = pool->next;
    pool->next += slot;
    ++pool->live;
    return p;
}

void FreeItemMemory(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t slot = SlotOf(size);
    SizePool* pool = nullptr;
    if (LK_ITEM_POOL && slot <= kMaxSlot) {
        Pools& pools = ThePools();
        std::lock_guard<std::mutex> lock(pools.mutex);
        pool = pools.Find(slot, false);
        if (pool) {
            if (--pool->live == 0) {
                // The last item of this size is gone (a big menu closed): its blocks go back.
                for (char* block : pool->blocks) ::operator delete(block);
                pool->blocks.clear();
                pool->blocks.shrink_to_fit();
                pool->free = nullptr;
                pool->next = pool->end = nullptr;
            } else {
                pool->free = new (p) FreeSlot{pool->free};
            }
            return;
        }
    }
    ::operator delete(p);
}
