#pragma once
// Memory for menu items. Big menus hold hundreds of thousands of items, made
// all at once by a load: they are cut from large blocks, one block per few
// hundred items at first and bigger blocks as a size keeps growing, instead of
// being one heap allocation each. Freed items are
// reused by the next of their size; a size's blocks go back to the heap when
// its last item is freed. Safe to use from any thread.
#include <cstddef>

void* AllocateItemMemory(std::size_t size);
void FreeItemMemory(void* p, std::size_t size) noexcept;
