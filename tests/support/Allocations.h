#pragma once

#include <functional>
#include <optional>

namespace fizzmere {

/// How often this thread takes memory from the heap during the action. None in a build without the sanitizers.
std::optional<int> CountAllocations(const std::function<void()>& action);

} // namespace fizzmere
