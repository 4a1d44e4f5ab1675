#include "bench/support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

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
thread_local bool t_inside = false;  // backtrace may allocate itself

// Where Box2D's code lies in memory, found once: telling a caller apart is then a few
// comparisons per frame of its stack, not a symbol lookup (which cost hundreds of thousands
// of instructions an allocation, and would have been measured as the frame's own).
struct CodeRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool Holds(const void* address) const {
        const auto a = reinterpret_cast<std::uintptr_t>(address);
        return a >= begin && a < end;
    }
};

struct Box2DCode {
    CodeRange ranges[4];
    int count = 0;
    CodeRange stackAllocate;  // b2StackAllocator::Allocate, which overflows into the heap
    bool found = false;
};
Box2DCode g_box2dCode;

int NoteBox2DSegments(dl_phdr_info* info, std::size_t, void*) {
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libbox2d")) return 0;
    for (int i = 0; i < info->dlpi_phnum && g_box2dCode.count < 4; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        g_box2dCode.ranges[g_box2dCode.count++] = {begin, begin + segment.p_memsz};
    }
    return 1;
}

void FindBox2DCode() {
    if (g_box2dCode.found) return;
    dl_iterate_phdr(NoteBox2DSegments, nullptr);
    void* allocate = dlsym(RTLD_DEFAULT, "_ZN16b2StackAllocator8AllocateEi");
    Dl_info info;
    void* entry = nullptr;
    if (allocate && dladdr1(allocate, &info, &entry, RTLD_DL_SYMENT) && entry) {
        const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
        const auto begin = reinterpret_cast<std::uintptr_t>(allocate);
        g_box2dCode.stackAllocate = {begin, begin + symbol->st_size};
    }
    g_box2dCode.found = true;
}

bool InBox2D(const void* address) {
    for (int i = 0; i < g_box2dCode.count; ++i)
        if (g_box2dCode.ranges[i].Holds(address)) return true;
    return false;
}

std::atomic<std::uint64_t>& CounterOfCaller() {
    void* frames[24];
    const int count = backtrace(frames, 24);
    bool inBox2D = false;
    for (int i = 0; i < count; ++i) {
        if (g_box2dCode.stackAllocate.Holds(frames[i])) return g_stackOverflows;
        inBox2D = inBox2D || InBox2D(frames[i]);
    }
    return inBox2D ? g_box2d : g_allocations;
}

// The telling apart is the benchmark's work, not the measured code's: callgrind does not
// count it (collection is switched off and on again around it), so a frame's instructions
// hold what malloc itself does and nothing more.
std::atomic<std::uint64_t>& ClassifiedCounter() {
    CALLGRIND_TOGGLE_COLLECT;
    std::atomic<std::uint64_t>& counter = CounterOfCaller();
    CALLGRIND_TOGGLE_COLLECT;
    return counter;
}

void Note() {
    if (t_inside) return;
    t_inside = true;
    auto& counter = g_classifying.load(std::memory_order_relaxed) ? ClassifiedCounter() : g_allocations;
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
        FindBox2DCode();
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
