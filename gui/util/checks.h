// Checks of required values (a failure is a caller's mistake: a panic) and the hook call.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Panics with msg + ": Index=" + position (or msg + line feed + "Index=" + position when msg
// holds a line feed) for the first empty value.
void UtilScalarCheck(std::string_view msg, std::initializer_list<std::string_view> values);

// Panics with msg + "-1" when there is no list, "-2" when it is empty, "-3: Item " + position
// for its first empty item.
void UtilArrayCheck(std::string_view msg, const std::vector<std::string>* list);

// Panics with msg when the reference is missing.
void UtilScalarRefCheck(std::string_view msg, const void* ref);

// Calls the hook with the arguments when one is set.
template <class... Params, class... Args>
void UtilHook(const std::function<void(Params...)>& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}
