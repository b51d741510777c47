#include "board/ecs/LogicComponent.h"

#include <new>
#include <utility>

namespace fizzmere::board {

bool IComponent::Renew()
{
    if (!IsRenewable() || !HasSingleOwner())
        return false;
    entity = nullptr;
    formerOwner = nullptr;
    RenewWeakHandles();
    RenewValues();
    return true;
}

} // namespace fizzmere::board

namespace fizzmere::board::detail {

namespace {

/// Enough for the pieces of a full board and those on their way in; more go back to the heap.
#if __has_feature(address_sanitizer)
constexpr int MostKept = 0;
#else
constexpr int MostKept = 256;
#endif

} // namespace

void* ComponentShelf::Take(std::size_t size, std::size_t blockSize)
{
    if (size != blockSize || !first)
        return ::operator new(size);
    --count;
    return std::exchange(first, first->next);
}

void ComponentShelf::Put(void* block, std::size_t size, std::size_t blockSize)
{
    if (size != blockSize || count == MostKept)
    {
        ::operator delete(block, size);
        return;
    }
    ++count;
    first = ::new (block) Free{first};
}

} // namespace fizzmere::board::detail
