#pragma once
// Deep recursion without a depth limit. Every recursive entry of a content
// parser, a cleaning pass or a printer makes its nested call through
// `callDeep`: while the current stack has more than a safe margin left the call
// is an ordinary call; below the margin it runs on a thread of its own with a
// fresh, lazily mapped stack, and the caller waits for it. A nesting of any
// depth is handled whole, memory follows the depth reached, and a shallow
// document never makes a thread.
//
// Conventions:
// - The nested call may read and write anything the caller can: the caller is
//   blocked in the join while it runs, so nothing races. Capture by reference.
// - Nothing may be thrown through it (the library never throws). A panic in a
//   nested call ends the process from the thread it runs on.
// - The stack limit is per thread, computed once on a thread's first deep call
//   and set by the deep call itself on every thread it starts.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace vexa {

struct Document;

/// Reserved address space of each fresh stack. Pages are mapped only as they
/// are touched, and handed back when the call that needed them returns.
inline constexpr std::size_t kDeepStackBytes = std::size_t{64} << 20;

/// The stack left below which a nested call moves to a fresh stack. It must
/// exceed the deepest stack one recursion level can use between two deep calls
/// (the entry's frame, the lexer, message formatting, the allocator and its
/// panic); sanitizer builds have larger frames and need more.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr std::size_t kDeepStackMargin = std::size_t{1} << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr std::size_t kDeepStackMargin = std::size_t{1} << 20;
#else
inline constexpr std::size_t kDeepStackMargin = std::size_t{256} << 10;
#endif
#else
inline constexpr std::size_t kDeepStackMargin = std::size_t{256} << 10;
#endif

namespace deep_detail {

/// Lowest frame address at which this thread still calls directly; zero until
/// the thread's first deep call computes it.
extern constinit thread_local std::uintptr_t stackLimit;

/// The slow path: computes the thread's limit if it has none, then runs
/// `run(context)` here or on a fresh stack.
void runDeep(Document& doc, void (*run)(void*), void* context);

}  // namespace deep_detail

/// Runs f() and returns when it returns: here when enough stack is left, else
/// on a fresh stack. f must not throw. A stack that cannot be had ends the
/// process through the document's allocator panic ("Out of memory!").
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

/// Fresh stacks made by this thread's deep calls, including those made inside
/// them on the stacks they started. For tests and measurement.
std::uint64_t deepStacksMade();

/// Sets the size of the stacks this thread's deep calls make from now on (and
/// those made inside them); tests use it to ask for a stack that cannot be had
/// or for small stacks that chain often. Sizes below four margins are raised.
void setDeepStackBytes(std::size_t bytes);

}  // namespace vexa
