#include "runtime/collections/CompareUtils.h"

#include "core/text/Text.h"
#include "core/types/Type.h"

#include <algorithm>

namespace fizzmere::runtime::CompareUtils {

namespace {

/// What a container or a described type consists of, in a fixed order.
std::vector<Any> PartsOf(ValueRef value)
{
    std::vector<Any> parts;
    const Type& type = value.GetType();
    if (type.Kind() == TypeKind::List)
    {
        for (std::size_t i = 0; i < value.Count(); ++i)
            parts.push_back(value.At(i).Get());
    }
    else if (type.Kind() == TypeKind::Dictionary)
        value.ForEachEntry([&](ValueRef key, ValueRef entry) { parts.insert(parts.end(), {key.Get(), entry.Get()}); });

    for (const Member* member : type.Members())
    {
        if (!member->IsStatic())
            parts.push_back(member->Get(value));
    }
    return parts;
}

} // namespace

bool AreObjectsEqual(const Any& first, const Any& second)
{
    if (first.IsNone() || first.GetType() != second.GetType())
        return false;
    if (const auto* text = first.TryGet<std::string>())
        return EqualsIgnoringCase(*text, second.Get<std::string>());

    const ValueRef left = ValueRef::Inside(first);
    const ValueRef right = ValueRef::Inside(second);
    const Type& type = left.GetType();
    if (type != right.GetType())
        return false;

    const bool isOpaque = !type.IsObject() && type.Members().empty() && type.Kind() != TypeKind::List &&
                          type.Kind() != TypeKind::Dictionary;
    return isOpaque ? first == second : std::ranges::equal(PartsOf(left), PartsOf(right), AreObjectsEqual);
}

} // namespace fizzmere::runtime::CompareUtils
