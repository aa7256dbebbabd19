#pragma once
// Deep recursion without a depth limit. Every recursive entry of a content
// parser, a cleaning pass or a printer makes its nested call through
// `callDeep`: while the current stack has more than a safe margin left the call
// is an ordinary call; below the margin it runs on a fresh stack of the same
// thread and returns to the old one when it ends. A nesting of any depth is
// handled whole, memory follows the depth reached, and a shallow document
// never maps a stack.
//
// Conventions:
// - The nested call runs on the caller's thread: it may use anything the
//   caller can, thread-local state included. Capture by reference.
// - Nothing may be thrown through it (the library never throws); a panic in a
//   nested call ends the process from there.
// - Each thread keeps its own chain of fresh stacks: the first is kept for the
//   next call that needs it, the deeper ones are given back when the thread's
//   own stack is reached again, and all of them when the thread ends.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vexa {

struct Document;

#if defined(__SANITIZE_THREAD__)
#define VEXA_DEEP_THREAD_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VEXA_DEEP_THREAD_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEXA_DEEP_ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXA_DEEP_ADDRESS_CHECKED 1
#endif
#endif

// kDeepStackBytes: reserved address space of each fresh stack, and the most of
// a thread's own stack that deep calls use. Pages are mapped as they are
// touched. kDeepStackMargin: the stack left below which a nested call moves to
// a fresh stack. It must exceed the deepest stack one recursion level can use
// between two deep calls: the entry's frame, the lexer, message formatting,
// the allocator and its panic.
#if defined(VEXA_DEEP_THREAD_CHECKED)
// The thread checker keeps a list of each stack's calls only 64K entries long:
// small stacks, many of them.
inline constexpr std::size_t kDeepStackBytes = std::size_t{2} << 20;
inline constexpr std::size_t kDeepStackMargin = std::size_t{512} << 10;
#elif defined(VEXA_DEEP_ADDRESS_CHECKED)
// The address checker pads every local of a frame and needs room to report.
inline constexpr std::size_t kDeepStackBytes = std::size_t{64} << 20;
inline constexpr std::size_t kDeepStackMargin = std::size_t{1} << 20;
#else
inline constexpr std::size_t kDeepStackBytes = std::size_t{64} << 20;
inline constexpr std::size_t kDeepStackMargin = std::size_t{256} << 10;
#endif
static_assert(kDeepStackBytes >= 4 * kDeepStackMargin, "a fresh stack holds many levels");

namespace deep_detail {

/// Lowest frame address at which this thread still calls directly; zero until
/// the thread's first deep call computes it.
extern constinit thread_local std::uintptr_t stackLimit;

/// The slow path: computes the thread's limit if it has none, then runs
/// `run(context)` here or on a fresh stack.
void runDeep(Document& doc, void (*run)(void*), void* context);

}  // namespace deep_detail

/// Runs f() and returns when it returns: here when enough stack is left, else
/// on a fresh stack of this thread. f must not throw. A stack that cannot be
/// had ends the process through the document's allocator panic ("Out of
/// memory!").
///
/// WARNING: on the path of every open element; the fast path is one compare.
template <class F>
inline void callDeep(Document& doc, F&& f) {
  // The real frame, not the address of a local: with a fake stack (a sanitizer
  // checking use after return) locals live on the heap.
  const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const std::uintptr_t limit = deep_detail::stackLimit;
  if (limit != 0 && frame > limit) [[likely]] {
    f();
    return;
  }
  using Fn = std::remove_reference_t<F>;
  deep_detail::runDeep(
      doc, [](void* context) { (*static_cast<Fn*>(context))(); },
      const_cast<void*>(static_cast<const void*>(&f)));
}

/// What this thread's deep calls have done since the thread began: nested
/// calls moved to another stack, and stacks mapped. For tests and measurement.
struct DeepStackCounts {
  std::uint64_t switches = 0;
  std::uint64_t mapped = 0;
};
DeepStackCounts deepStackCounts();

/// Gives back every fresh stack this thread keeps. Does nothing while a deep
/// call of this thread is running on one.
void releaseDeepStacks();

/// Sets the size of the stacks this thread maps from now on, releasing those
/// it keeps; tests use it to ask for a stack that cannot be had or for small
/// stacks that chain often. Sizes below four margins are raised.
void setDeepStackBytes(std::size_t bytes);

}  // namespace vexa
