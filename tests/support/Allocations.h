#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace fizzmere {

/// How often this thread takes memory from the heap during the action. None in a build without the sanitizers.
std::optional<int> CountAllocations(const std::function<void()>& action);

/// The bytes that the heap holds now.
std::size_t HeapBytes();

/// How much of the files whose paths end so this process holds in memory, through its mappings of them.
std::size_t ResidentBytesOfFile(std::string_view ending);

} // namespace fizzmere
