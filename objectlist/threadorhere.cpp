/*
 * Starts the work on a thread of its own; when creating the thread throws std::system_error, runs
 * the fallback inline and returns an empty jthread.
 */
#include "objectlist/threadorhere.h"

#include <system_error>

namespace duebell {

std::jthread StartThreadOrRunHere(std::function<void()> work, const std::function<void()>& here) {
    try {
        return std::jthread(std::move(work));
    } catch (const std::system_error&) {
        here();
        return {};
    }
}

} // namespace duebell
