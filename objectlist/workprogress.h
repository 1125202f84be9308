// How a long piece of work on the caller's thread tells the caller, now and then, how far it has
// come (`done` of `total` units; a total of 0 when it is not known), so that the caller can keep
// its windows painted and show the progress. An empty one hears nothing.
#pragma once

#include <cstddef>
#include <functional>

namespace duebell {

using WorkProgress = std::function<void(std::size_t done, std::size_t total)>;

} // namespace duebell
