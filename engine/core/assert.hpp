#pragma once
// Our check for programming errors: conditions that hold whatever the data,
// the player or the platform do (an index inside its list, a finite number
// handed to physics, an operation the type supports). Broken data is not one
// of them: loaders report that with the file and the place.
//
// In Debug builds a failed check stops the program at once, naming the
// condition, the file and the line. In Release builds it is logged and the
// check yields false, so the caller refuses the operation and goes on:
//
//   if (!RY_ASSERT(index < count())) return nullptr;
//   if (!RY_ASSERT_MSG(std::isfinite(v.x), "velocity of " + name())) return;
//   RY_FAIL("plain items have no attack range");
//
// The detail is only built when the check fails.

#include <functional>
#include <string>

namespace ry {

struct AssertionFailure {
    const char* condition = "";
    std::string detail;
    const char* file = "";
    int line = 0;
    const char* function = "";

    // "assertion failed: i < n (touch 3 of 2) at input.cpp:40 in GetTouch"
    std::string Describe() const;
};

// What a failed check does instead of the default (tests record failures and
// carry on, so they behave the same in Debug and Release). nullptr restores it.
using AssertionHandler = std::function<void(const AssertionFailure&)>;
void SetAssertionHandler(AssertionHandler handler);

// Called by the macros below when a check fails; always returns false.
bool AssertionFailed(const char* condition, std::string detail, const char* file, int line, const char* function);

}  // namespace ry

#define RY_ASSERT(condition) \
    (static_cast<bool>(condition) || ::ry::AssertionFailed(#condition, {}, __FILE__, __LINE__, __func__))
#define RY_ASSERT_MSG(condition, detail) \
    (static_cast<bool>(condition) || ::ry::AssertionFailed(#condition, (detail), __FILE__, __LINE__, __func__))
// A place that must never be reached, such as an operation the type does not support.
#define RY_FAIL(detail) ::ry::AssertionFailed("unreachable", (detail), __FILE__, __LINE__, __func__)
