#include "tests/e2e/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> vinAllocations{0};
}  // namespace

long finAllocations() {
    return vinAllocations.load();
}

// The other forms of new and delete of the run time end in these two.
void* operator new(std::size_t size) {
    ++vinAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
