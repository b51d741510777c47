#pragma once

#include "board/ecs/Entity.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace fizzmere::board {

/// Takes one entry out of a list and closes the gap, keeping the order of the rest. A handle is no more than its two
/// pointers, so the entries after it move down as plain words: a piece leaves a dozen long lists, and moving their
/// handles one by one was a good part of what a removal cost.
inline void EraseEntityAt(EntityList& list, std::ptrdiff_t place)
{
    static_assert(sizeof(Ref<Entity>) == 2 * sizeof(void*));
    const Ref<Entity> leaving = std::move(list[place]);
    Ref<Entity>* const slot = list.data() + place;
    const std::size_t after = list.size() - static_cast<std::size_t>(place) - 1;
    std::memmove(static_cast<void*>(slot), static_cast<const void*>(slot + 1), after * sizeof(Ref<Entity>));
    // The last slot now repeats the entry before it, which owns the count: empty it without dropping one.
    ::new (static_cast<void*>(list.data() + list.size() - 1)) Ref<Entity>();
    list.pop_back();
}

} // namespace fizzmere::board
