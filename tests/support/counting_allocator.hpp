#pragma once
// Replaces the process's global allocator with one that counts every
// allocation, so a test or a benchmark can show that a steady-state frame
// allocates nothing. Include it in exactly one source file of the executable.
//
//   const size_t before = counting_allocator::Count();
//   ... frames ...
//   EXPECT_EQ(counting_allocator::Count() - before, 0u);

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace counting_allocator {
inline std::atomic<size_t> g_count{0};
inline size_t Count() { return g_count.load(std::memory_order_relaxed); }

inline void* Allocate(std::size_t size) noexcept {
    g_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
inline void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace counting_allocator

// Every plain form, so that no allocation bypasses the count (the standard
// library's temporary buffers use the nothrow one) and every block goes back
// the way it came.
void* operator new(std::size_t size) { return counting_allocator::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return counting_allocator::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counting_allocator::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counting_allocator::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
