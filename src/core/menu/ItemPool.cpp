#include "menu/ItemPool.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>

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
// While a size keeps growing (a big menu being loaded) its blocks double up to
// this size. Blocks of this size are mapped on their own, aligned to it, so
// the kernel may back each with one large page: one fault instead of one per
// small page (faults dominate a big load). They stay out of the heap: aligned
// blocks carved from it leave holes that the next load's file buffer does not
// fit, and the heap grew by the size of a menu on every load.
constexpr std::size_t kLargeBlockBytes = 2 * 1024 * 1024;
// When a size's last item goes, its first blocks up to this much (the items
// of a menu of about 100,000) are kept for the next load: closing and opening
// a menu again would otherwise have the kernel clear the same pages anew. The
// rest go back. (Handing them back lazily, MADV_FREE, made every page of the
// next load trap into the hypervisor on a virtual machine with shadow page
// tables: four times slower.)
constexpr std::size_t kKeptBytes = 32 * 1024 * 1024;
constexpr std::size_t kSlotAlign = alignof(void*);  // items hold pointers, ints and doubles
constexpr std::size_t kMaxSlot = kBlockBytes / 32;  // bigger objects take the heap

struct SBlock {
    char* start;
    std::size_t bytes;  // from kLargeBlockBytes on, mapped on its own and aligned to it
};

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
    std::size_t blockBytes = kBlockBytes;     // size of the next new block
    std::vector<SBlock> blocks;
    std::size_t inUse = 0;                    // blocks[0..inUse) are being cut; the rest wait, kept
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

char* NewBlock(std::size_t bytes) {
    if (bytes < kLargeBlockBytes) return static_cast<char*>(::operator new(bytes));
    // Map one large page more than asked and cut the ends off to align.
    const std::size_t mapped = bytes + kLargeBlockBytes;
    void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(area);
    char* block = start + (kLargeBlockBytes - reinterpret_cast<std::uintptr_t>(start) % kLargeBlockBytes) % kLargeBlockBytes;
    if (block > start) munmap(start, block - start);
    if (start + mapped > block + bytes) munmap(block + bytes, start + mapped - (block + bytes));
#ifdef MADV_HUGEPAGE
    madvise(block, bytes, MADV_HUGEPAGE);  // a hint; refused or ignored, small pages serve
#endif
    return block;
}

void DeleteBlock(SBlock block) {
    if (block.bytes >= kLargeBlockBytes) munmap(block.start, block.bytes);
    else ::operator delete(block.start);
}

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
        if (pool->inUse == pool->blocks.size()) {
            pool->blocks.reserve(pool->blocks.size() + 1);
            const std::size_t bytes = pool->blockBytes;
            pool->blocks.push_back({NewBlock(bytes), bytes});
            if (bytes < kLargeBlockBytes) pool->blockBytes = bytes * 2;
        }
        const SBlock block = pool->blocks[pool->inUse++];
        pool->next = block.start;
        pool->end = block.start + (block.bytes / slot) * slot;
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
                // The last item of this size is gone (a menu closed): its first
                // blocks wait for the next load, the others go back.
                std::size_t kept = 0, keep = 0;
                while (keep < pool->blocks.size() && kept + pool->blocks[keep].bytes <= kKeptBytes)
                    kept += pool->blocks[keep++].bytes;
                for (std::size_t i = keep; i < pool->blocks.size(); ++i) DeleteBlock(pool->blocks[i]);
                pool->blocks.resize(keep);
                pool->inUse = 0;
                pool->free = nullptr;
                pool->next = pool->end = nullptr;
                if (keep == 0) pool->blockBytes = kBlockBytes;
            } else {
                pool->free = new (p) FreeSlot{pool->free};
            }
            return;
        }
    }
    ::operator delete(p);
}

std::size_t MappedItemBytes() {
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    std::size_t bytes = 0;
    for (const SizePool& pool : pools.sizes)
        for (std::size_t i = 0; i < pool.inUse; ++i)
            if (pool.blocks[i].bytes >= kLargeBlockBytes) bytes += pool.blocks[i].bytes;
    return bytes;
}
