#include "tests/support/Allocations.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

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

} // namespace fizzmere
