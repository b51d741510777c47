#pragma once

#include "core/object/Ref.h"

#include <utility>

namespace fizzmere::ui {

/// For assets that answer through a chain of replacements (atlases, bitmap fonts): makes `value` the replacement of
/// `self` through `swap`, which sets the member and refreshes what it must. Pointing `self` at itself means no
/// replacement, and the same replacement again changes nothing. A chain that led back to `self` would never end, so
/// the link of the new chain that points at `self` is cut first; that may drop the last reference to `self`, which
/// is therefore held until `swap` has run.
template <class T, class Swap>
void SetReplacementOf(T& self, Ref<T> value, Swap swap)
{
    if (value == &self)
        value = nullptr;
    if (value == self.Replacement())
        return;

    const Ref<T> keepAlive = &self;
    for (T* link = value.Get(); link; link = link->Replacement().Get())
        if (link->Replacement() == &self)
            link->SetReplacement(nullptr);
    swap(std::move(value));
}

} // namespace fizzmere::ui
