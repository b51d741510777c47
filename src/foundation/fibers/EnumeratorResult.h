#pragma once

#include "core/object/Ref.h"

namespace fizzmere {

/// The result slot of a routine: the caller makes one, passes it in and reads it once the routine has ended.
template <class T>
class EnumeratorResult : public Object
{
public:
    EnumeratorResult() = default;
    explicit EnumeratorResult(T initial) : value(std::move(initial)) {}

    T value{};
};

} // namespace fizzmere
