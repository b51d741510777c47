/*
 * Builds the errors for failed reference, cast and index checks in one place, so that the
 * templates calling them need no formatting code.
 */
#include "core/Checked.h"

#include "core/Error.h"

#include <fmt/format.h>

namespace fizzmere {

void ThrowEmptyReference(std::string_view type)
{
    throw Error(ErrorKind::NullReference, fmt::format("Used an empty reference to {}", type));
}

void ThrowInvalidCast(std::string_view from, std::string_view to)
{
    throw Error(ErrorKind::InvalidCast, fmt::format("Cannot cast {} to {}", from, to));
}

// The origin is the caller's source location, passed on so that the error points there and not
// here.
void ThrowIndexOutOfRange(std::string_view type, long long index, std::size_t size, std::source_location origin)
{
    throw Error(ErrorKind::IndexOutOfRange, fmt::format("Index {} is outside a {} of size {}", index, type, size),
                origin);
}

} // namespace fizzmere
