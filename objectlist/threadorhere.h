// Work that may run beside the caller: on a thread of its own when the system gives one, else
// on the caller's thread, so that a machine out of threads still does the work, only later.
#pragma once

#include <functional>
#include <thread>

namespace duebell {

// Starts `work` on a thread of its own and gives that thread. When no thread can be had, runs
// `here` on the caller's thread before returning (`work` itself, or what stands in for it there)
// and gives no thread (not joinable).
std::jthread StartThreadOrRunHere(std::function<void()> work, const std::function<void()>& here);

} // namespace duebell
