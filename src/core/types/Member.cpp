#include "core/types/Member.h"

#include "core/Error.h"
#include "core/types/Type.h"

#include <fmt/format.h>

namespace fizzmere {

const Any* Attributed::FindOwnAttribute(const Type& attributeType) const
{
    for (const Attribute& attribute : attributes)
        if (attribute.value.GetType() == &attributeType)
            return &attribute.value;
    return nullptr;
}

Any Member::Get(ValueRef instance) const
{
    return IsField() ? Locate(instance).Get() : access.get(access.reader, Target(instance));
}

void Member::Set(ValueRef instance, const Any& value) const
{
    if (!CanSet())
        throw Error(ErrorKind::InvalidOperation, fmt::format("{}.{} is read-only", declaringType->FullName(), name));
    if (IsField())
        Locate(instance).Set(value);
    else
        access.set(access.writer, Target(instance), value);
}

ValueRef Member::Locate(ValueRef instance) const
{
    if (!IsField())
        throw Error(ErrorKind::InvalidOperation, fmt::format("{}.{} is no field", declaringType->FullName(), name));
    return {*type, access.locate(access.reader, Target(instance))};
}

void* Member::Target(ValueRef instance) const
{
    return access.isStatic ? nullptr : instance.AddressAs(*declaringType);
}

Any Callable::Invoke(ValueRef instance, std::span<const Any> arguments) const
{
    if (arguments.size() != parameters.size())
        throw Error(ErrorKind::Argument, fmt::format("{}.{} takes {} arguments, not {}", declaringType->FullName(),
                                                     name, parameters.size(), arguments.size()));
    return invoker(binding, isStatic ? nullptr : instance.AddressAs(*declaringType), arguments);
}

} // namespace fizzmere
