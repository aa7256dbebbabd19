#include "context/deep_call.h"

#include <pthread.h>
#include <unistd.h>

#include "context/document.h"

// Stacks grow down on every machine this builds for: a frame deeper in the
// recursion has a lower address, and the limit is the lowest usable address of
// the thread's stack plus the margin.

namespace vexa {
namespace deep_detail {

constinit thread_local std::uintptr_t stackLimit = 0;

}  // namespace deep_detail

namespace {

/// One nested call handed to a fresh thread, and what comes back from it.
struct DeepTask {
  void (*run)(void*);
  void* context;
  std::size_t stackBytes;     ///< Inherited by the new thread's own deep calls.
  std::uint64_t stacksMade;   ///< Stacks the new thread made in turn.
};

}  // namespace

static constinit thread_local std::size_t tStackBytes = kDeepStackBytes;
static constinit thread_local std::uint64_t tStacksMade = 0;

static std::uintptr_t currentFrame() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// The limit for the calling thread. A thread may use at most one stack size of
// its own stack: a main thread with an unlimited stack reports room that later
// mappings may take. A stack whose bounds cannot be read, or which does not
// hold the current frame (a stack switched by the embedder), gets a limit at
// the current frame, so the next nested call moves to a stack of known size.
static std::uintptr_t computeStackLimit() {
  const std::uintptr_t frame = currentFrame();
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return frame;
  void* base = nullptr;
  std::size_t size = 0;
  const int got = pthread_attr_getstack(&attr, &base, &size);
  pthread_attr_destroy(&attr);
  if (got != 0) return frame;
  std::uintptr_t low = reinterpret_cast<std::uintptr_t>(base);
  const std::uintptr_t high = low + size;
  if (frame <= low || frame > high) return frame;
  if (size > kDeepStackBytes) low = high - kDeepStackBytes;
  const std::uintptr_t limit = low + kDeepStackMargin;
  // Never zero: zero means "not computed yet".
  return limit < frame ? limit : frame;
}

static void* runDeepTask(void* data) noexcept {
  auto* task = static_cast<DeepTask*>(data);
  deep_detail::stackLimit = computeStackLimit();
  tStackBytes = task->stackBytes;
  tStacksMade = 0;
  task->run(task->context);
  task->stacksMade = tStacksMade;
  return nullptr;
}

// A stack that cannot be had is memory that cannot be had: the document's panic.
static void runOnFreshStack(Document& doc, void (*run)(void*), void* context) {
  DeepTask task{run, context, tStackBytes, 0};
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) doc.allocator->panic("Out of memory!");
  const int sized = pthread_attr_setstacksize(&attr, task.stackBytes);
  pthread_t thread;
  const int made = sized == 0 ? pthread_create(&thread, &attr, runDeepTask, &task) : sized;
  pthread_attr_destroy(&attr);
  if (made != 0) doc.allocator->panic("Out of memory!");
  if (pthread_join(thread, nullptr) != 0) doc.allocator->panic("Out of memory!");
  tStacksMade += 1 + task.stacksMade;
}

void deep_detail::runDeep(Document& doc, void (*run)(void*), void* context) {
  if (deep_detail::stackLimit == 0) deep_detail::stackLimit = computeStackLimit();
  if (currentFrame() > deep_detail::stackLimit) {
    run(context);
    return;
  }
  runOnFreshStack(doc, run, context);
}

std::uint64_t deepStacksMade() { return tStacksMade; }

void setDeepStackBytes(std::size_t bytes) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  if (bytes < 4 * kDeepStackMargin) bytes = 4 * kDeepStackMargin;
  tStackBytes = (bytes + page - 1) / page * page;
}

}  // namespace vexa
