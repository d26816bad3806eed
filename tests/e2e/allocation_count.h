// Heap allocations of the whole test program, counted by its own operator new: a hot path
// that must not allocate is checked by the difference around it.
#pragma once

long finAllocations();
