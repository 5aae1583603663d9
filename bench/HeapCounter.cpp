/*
 * Replaces malloc and its relatives with wrappers that call glibc's own __libc_ entry points and
 * keep two counters: held, the usable sizes of the blocks handed out and not yet freed, and
 * highest, the most held has reached. Allocations pass through added and releases through removed,
 * while realloc first takes off the old block's size and then adds the new one's. current, peak
 * and resetPeak read or reset these plain globals without locking.
 */
#include "HeapCounter.h"

#include <cerrno>
#include <malloc.h>

// glibc's allocator under its own names.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::size_t held = 0;
std::size_t highest = 0;

void* added(void* p)
{
    if (p) {
        held += malloc_usable_size(p);
        if (held > highest)
            highest = held;
    }
    return p;
}

void removed(void* p)
{
    if (p) {
        const std::size_t n = malloc_usable_size(p);
        // Clamped at zero so that freeing a block larger than the running total cannot wrap the
        // unsigned count.
        held = n > held ? 0 : held - n;
    }
}

} // namespace

namespace bench::heap {

std::size_t current() { return held; }
std::size_t peak() { return highest; }
void resetPeak() { highest = held; }

} // namespace bench::heap

extern "C" {

void* malloc(std::size_t size) { return added(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) { return added(__libc_calloc(count, size)); }

void free(void* p)
{
    removed(p);
    __libc_free(p);
}

void* realloc(void* p, std::size_t size)
{
    const std::size_t before = p ? malloc_usable_size(p) : 0;
    void* q = __libc_realloc(p, size);
    // A failed realloc with a nonzero size leaves the old block, so the counts stay; with size 0
    // the old block's size is still taken off.
    if (q || size == 0) {
        held = before > held ? 0 : held - before;
        added(q);
    }
    return q;
}

void* memalign(std::size_t alignment, std::size_t size) { return added(__libc_memalign(alignment, size)); }

void* aligned_alloc(std::size_t alignment, std::size_t size) { return added(__libc_memalign(alignment, size)); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    // The alignment must be a power of two and a multiple of the pointer size: 16 passes, 24 fails
    // the power-of-two test.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = added(__libc_memalign(alignment, size));
    // A null block for size 0 is not an error and is stored as it is.
    if (!p && size)
        return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"
