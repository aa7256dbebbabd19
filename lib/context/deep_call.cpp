#include "context/deep_call.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "context/document.h"

#if defined(VEXA_DEEP_ADDRESS_CHECKED)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(VEXA_DEEP_THREAD_CHECKED)
#include <sanitizer/tsan_interface.h>
#endif

// How a nested call changes stacks. Stacks grow down: a deeper frame has a
// lower address, and a stack's limit is its lowest usable address plus the
// margin. The switch is a plain call made with another stack pointer
// (vexaRunOnStack below): the callee saves what the calling convention asks,
// so only the frame pointer is kept, and the unwind notes let a debugger walk
// back across it. The sanitizers are told of every switch: the address checker
// through its fiber notes (it must know the current stack's bounds), the
// thread checker by giving each fresh stack its own fiber (its record of calls
// is per fiber, 64K entries long).
//
// A fresh stack is one anonymous mapping: a guard page, the stack, and at the
// top the record that describes it. Its pages are mapped as they are touched.
// The first stack of a thread's chain is kept while the thread lives, so a
// level that sits at the limit and has many children pays one switch per
// child, not one mapping; the deeper stacks are given back when the thread's
// own stack is reached again.

extern "C" void vexaRunOnStack(void* context, void (*run)(void*), void* stackTop);

#if defined(__x86_64__)
asm(R"(
  .text
  .p2align 4
  .globl vexaRunOnStack
  .hidden vexaRunOnStack
  .type vexaRunOnStack, @function
vexaRunOnStack:
  .cfi_startproc
  endbr64
  pushq %rbp
  .cfi_def_cfa_offset 16
  .cfi_offset %rbp, -16
  movq %rsp, %rbp
  .cfi_def_cfa_register %rbp
  movq %rdx, %rsp
  callq *%rsi
  movq %rbp, %rsp
  popq %rbp
  .cfi_def_cfa %rsp, 8
  retq
  .cfi_endproc
  .size vexaRunOnStack, .-vexaRunOnStack
)");
#elif defined(__aarch64__)
asm(R"(
  .text
  .p2align 4
  .globl vexaRunOnStack
  .hidden vexaRunOnStack
  .type vexaRunOnStack, %function
vexaRunOnStack:
  .cfi_startproc
  stp x29, x30, [sp, #-16]!
  .cfi_def_cfa_offset 16
  .cfi_offset x29, -16
  .cfi_offset x30, -8
  mov x29, sp
  .cfi_def_cfa_register x29
  mov sp, x2
  blr x1
  mov sp, x29
  .cfi_def_cfa_register sp
  ldp x29, x30, [sp], #16
  .cfi_def_cfa_offset 0
  .cfi_restore x29
  .cfi_restore x30
  ret
  .cfi_endproc
  .size vexaRunOnStack, .-vexaRunOnStack
)");
#else
#error "deep calls need a stack switch for this machine (vexaRunOnStack)"
#endif

namespace vexa {
namespace deep_detail {

constinit thread_local std::uintptr_t stackLimit = 0;

}  // namespace deep_detail

namespace {

/// A fresh stack. The record sits at the top of the mapping it describes.
struct Segment {
  Segment* deeper = nullptr;   ///< The next stack of the chain, or null.
  char* mapping = nullptr;     ///< A guard page, then the stack.
  std::size_t mappingBytes = 0;
  char* bottom = nullptr;      ///< Lowest usable address.
  char* top = nullptr;         ///< Stack pointer on entry, 16-byte aligned.
  std::uintptr_t limit = 0;    ///< The thread's limit while running here.
  void* fiber = nullptr;       ///< The thread checker's fiber for this stack.
};

/// One nested call crossing to another stack; it lives on the caller's stack.
struct Hop {
  void (*run)(void*);
  void* context;
  Segment* segment;
  const void* callerBottom;    ///< The stack left behind, for the address checker.
  std::size_t callerBytes;
  void* callerFiber;           ///< The fiber left behind, for the thread checker.
};

struct DeepState {
  DeepState() = default;
  DeepState(const DeepState&) = delete;
  DeepState& operator=(const DeepState&) = delete;
  ~DeepState();

  Segment* first = nullptr;    ///< The chain, shallowest first.
  Segment* current = nullptr;  ///< The stack now running; null for the thread's own.
  std::size_t stackBytes = kDeepStackBytes;
  DeepStackCounts counts;
};

}  // namespace

static thread_local DeepState tDeep;

static std::size_t pageBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

static std::uintptr_t currentFrame() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// The limit on the thread's own stack. At most one stack size of it is used: a
// main thread with an unlimited stack reports room that later mappings may
// take. A stack with less than the margin left, one whose bounds cannot be
// read, or one that does not hold the current frame (a stack switched by the
// embedder) is not used for any level: every nested call made on it moves to
// a fresh stack.
static std::uintptr_t computeStackLimit() {
  constexpr std::uintptr_t kUseNone = ~std::uintptr_t{0};
  const std::uintptr_t frame = currentFrame();
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return kUseNone;
  void* base = nullptr;
  std::size_t size = 0;
  const int got = pthread_attr_getstack(&attr, &base, &size);
  pthread_attr_destroy(&attr);
  if (got != 0) return kUseNone;
  std::uintptr_t low = reinterpret_cast<std::uintptr_t>(base);
  const std::uintptr_t high = low + size;
  if (frame <= low || frame > high) return kUseNone;
  if (size > kDeepStackBytes) low = high - kDeepStackBytes;
  const std::uintptr_t limit = low + kDeepStackMargin;
  return limit < frame ? limit : kUseNone;
}

// A stack that cannot be had is memory that cannot be had: the document's panic.
static Segment* mapSegment(Document& doc, std::size_t bytes) {
  const std::size_t page = pageBytes();
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (p == MAP_FAILED) doc.allocator->panic("Out of memory!");
  auto* mapping = static_cast<char*>(p);
  if (mprotect(mapping, page, PROT_NONE) != 0) {
    munmap(mapping, bytes);
    doc.allocator->panic("Out of memory!");
  }
  const auto recordAt = (reinterpret_cast<std::uintptr_t>(mapping + bytes) - sizeof(Segment)) &
                        ~std::uintptr_t{63};
  auto* segment = new (reinterpret_cast<void*>(recordAt)) Segment{};
  segment->mapping = mapping;
  segment->mappingBytes = bytes;
  segment->bottom = mapping + page;
  segment->top = reinterpret_cast<char*>(segment);
  segment->limit = reinterpret_cast<std::uintptr_t>(segment->bottom) + kDeepStackMargin;
#if defined(VEXA_DEEP_THREAD_CHECKED)
  segment->fiber = __tsan_create_fiber(0);
#endif
  return segment;
}

static void releaseChain(Segment* segment) {
  while (segment) {
    Segment* deeper = segment->deeper;
    char* mapping = segment->mapping;
    const std::size_t bytes = segment->mappingBytes;
#if defined(VEXA_DEEP_THREAD_CHECKED)
    __tsan_destroy_fiber(segment->fiber);
#endif
#if defined(VEXA_DEEP_ADDRESS_CHECKED)
    // The address checker does not see unmapping; the range may become heap.
    const std::size_t page = pageBytes();
    __asan_unpoison_memory_region(mapping + page, bytes - page);
#endif
    munmap(mapping, bytes);
    segment = deeper;
  }
}

DeepState::~DeepState() { releaseChain(first); }

// The first function on a fresh stack.
static void enterSegment(void* data) {
  auto* hop = static_cast<Hop*>(data);
#if defined(VEXA_DEEP_ADDRESS_CHECKED)
  __sanitizer_finish_switch_fiber(nullptr, &hop->callerBottom, &hop->callerBytes);
#endif
#if defined(VEXA_DEEP_THREAD_CHECKED)
  __tsan_switch_to_fiber(hop->segment->fiber, 0);
#endif
  hop->run(hop->context);
#if defined(VEXA_DEEP_THREAD_CHECKED)
  __tsan_switch_to_fiber(hop->callerFiber, 0);
#endif
#if defined(VEXA_DEEP_ADDRESS_CHECKED)
  // Leaving for good: this visit's fake frames are dropped.
  __sanitizer_start_switch_fiber(nullptr, hop->callerBottom, hop->callerBytes);
#endif
}

static void runOnSegment(Segment* segment, void (*run)(void*), void* context) {
  Hop hop{run, context, segment, nullptr, 0, nullptr};
#if defined(VEXA_DEEP_THREAD_CHECKED)
  hop.callerFiber = __tsan_get_current_fiber();
#endif
#if defined(VEXA_DEEP_ADDRESS_CHECKED)
  void* fakeStack = nullptr;
  __sanitizer_start_switch_fiber(&fakeStack, segment->bottom,
                                 static_cast<std::size_t>(segment->top - segment->bottom));
#endif
  vexaRunOnStack(&hop, enterSegment, segment->top);
#if defined(VEXA_DEEP_ADDRESS_CHECKED)
  __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
}

void deep_detail::runDeep(Document& doc, void (*run)(void*), void* context) {
  if (stackLimit == 0) stackLimit = computeStackLimit();
  if (currentFrame() > stackLimit) {
    run(context);
    return;
  }
  DeepState& state = tDeep;
  Segment* from = state.current;
  Segment*& slot = from ? from->deeper : state.first;
  if (!slot) {
    slot = mapSegment(doc, state.stackBytes);
    ++state.counts.mapped;
  }
  Segment* to = slot;
  const std::uintptr_t callerLimit = stackLimit;
  ++state.counts.switches;
  state.current = to;
  stackLimit = to->limit;
  runOnSegment(to, run, context);
  state.current = from;
  stackLimit = callerLimit;
  if (!from) {
    releaseChain(to->deeper);
    to->deeper = nullptr;
  }
}

DeepStackCounts deepStackCounts() { return tDeep.counts; }

void releaseDeepStacks() {
  DeepState& state = tDeep;
  if (state.current) return;
  releaseChain(state.first);
  state.first = nullptr;
}

void setDeepStackBytes(std::size_t bytes) {
  const std::size_t page = pageBytes();
  if (bytes < 4 * kDeepStackMargin) bytes = 4 * kDeepStackMargin;
  releaseDeepStacks();
  tDeep.stackBytes = (bytes + page - 1) / page * page;
}

}  // namespace vexa
