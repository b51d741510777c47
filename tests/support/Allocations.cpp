#include "tests/support/Allocations.h"

#include <malloc.h>
#include <sanitizer/allocator_interface.h>

#include <fstream>
#include <sstream>
#include <string>

namespace fizzmere {

std::optional<int> CountAllocations(const std::function<void()>& action)
{
#if __has_feature(address_sanitizer)
    static thread_local int allocations = 0;
    [[maybe_unused]] static const int isInstalled = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t) { ++allocations; }, [](const volatile void*) {});

    const int before = allocations;
    action();
    return allocations - before;
#else
    action();
    return std::nullopt;
#endif
}

std::size_t HeapBytes()
{
#if defined(__has_feature) && __has_feature(address_sanitizer)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t ResidentBytesOfFile(std::string_view ending)
{
    std::ifstream maps("/proc/self/smaps");
    std::size_t kilobytes = 0;
    bool isThatFile = false;
    for (std::string line; std::getline(maps, line);)
    {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "Rss:" && isThatFile)
        {
            std::size_t count = 0;
            words >> count;
            kilobytes += count;
        }
        else if (!first.ends_with(':'))
            isThatFile = line.ends_with(ending);
    }
    return kilobytes * 1024;
}

} // namespace fizzmere
