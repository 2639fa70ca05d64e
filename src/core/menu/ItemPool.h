#pragma once
// Memory for menu items. Big menus hold hundreds of thousands of items, made
// all at once by a load: they are cut from large blocks, one block per few
// hundred items at first and bigger blocks as a size keeps growing, instead of
// being one heap allocation each. Freed items are
// reused by the next of their size; when a size's last item is freed, its
// first blocks are kept for the next menu and the rest given back. Safe to use
// from any thread.
#include <cstddef>

void* AllocateItemMemory(std::size_t size);
void FreeItemMemory(void* p, std::size_t size) noexcept;

// Bytes of the large item blocks now being cut for items. They are mapped
// outside the heap, so the heap's own statistics leave them out.
std::size_t MappedItemBytes();
