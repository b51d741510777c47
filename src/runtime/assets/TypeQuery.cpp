/*
 * Raises the errors for the header's templates, naming the wanted interface by its full type name.
 */
#include "runtime/assets/TypeQuery.h"

#include "core/Error.h"

namespace fizzmere::runtime::TypeQuery {

void detail::ThrowNoComponent(const Type& wanted)
{
    throw Error("No component on blueprint implements interface " + wanted.FullName());
}

void detail::ThrowNotImplemented(const Type& wanted)
{
    throw Error("Asset does not implement interface " + wanted.FullName());
}

} // namespace fizzmere::runtime::TypeQuery
