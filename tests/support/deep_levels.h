#pragma once
// Nesting depths for the tests that build and walk very deep documents. Under
// the thread checker every fresh stack carries megabytes of its bookkeeping,
// so a million levels need several gigabytes and parallel test runs exhaust
// memory; those builds use a shallower depth that still crosses many stack
// switches (the checker's stacks are small).

namespace vexa::test {

#if defined(__SANITIZE_THREAD__)
inline constexpr int kThreadCheckedDepth = 5000;
constexpr int deepLevels(int levels) { return levels < kThreadCheckedDepth ? levels : kThreadCheckedDepth; }
#else
constexpr int deepLevels(int levels) { return levels; }
#endif

}  // namespace vexa::test
