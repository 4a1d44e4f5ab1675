#include "bench/support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstring>

// glibc's own entry points, under the names it exports for programs that wrap malloc.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_stackOverflows{0};
std::atomic<std::uint64_t> g_box2d{0};
std::atomic<bool> g_classifying{false};
thread_local bool t_inside = false;  // backtrace and dladdr may allocate themselves

std::atomic<std::uint64_t>& CounterOfCaller() {
    void* frames[24];
    const int count = backtrace(frames, 24);
    bool inBox2D = false;
    for (int i = 0; i < count; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info)) continue;
        if (info.dli_sname && std::strstr(info.dli_sname, "b2StackAllocator")) return g_stackOverflows;
        inBox2D = inBox2D || (info.dli_fname && std::strstr(info.dli_fname, "libbox2d"));
    }
    return inBox2D ? g_box2d : g_allocations;
}

void Note() {
    if (t_inside) return;
    t_inside = true;
    auto& counter = g_classifying.load(std::memory_order_relaxed) ? CounterOfCaller() : g_allocations;
    counter.fetch_add(1, std::memory_order_relaxed);
    t_inside = false;
}

}  // namespace

std::uint64_t tavimo::bench::AllocationCounter::Count() { return g_allocations.load(std::memory_order_relaxed); }
std::uint64_t tavimo::bench::AllocationCounter::StackOverflowCount() {
    return g_stackOverflows.load(std::memory_order_relaxed);
}
std::uint64_t tavimo::bench::AllocationCounter::Box2DCount() { return g_box2d.load(std::memory_order_relaxed); }
void tavimo::bench::AllocationCounter::SetClassifying(bool classifying) {
    if (classifying) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now rather than inside a counted frame
    }
    g_classifying.store(classifying, std::memory_order_relaxed);
}

extern "C" {

void* malloc(std::size_t size) {
    Note();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Note();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    Note();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    Note();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Note();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Note();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}

void free(void* p) { __libc_free(p); }

}  // extern "C"
