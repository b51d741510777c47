#include "runtime/collections/NamedConstants.h"

namespace fizzmere::runtime::CollectionExtensions {

std::vector<const Member*> detail::StaticFields(const Type& type, bool constants)
{
    std::vector<const Member*> fields = type.Members();
    std::erase_if(fields, [constants](const Member* member) {
        const TypeKind kind = member->GetType().Kind();
        const bool isConstant = kind == TypeKind::Scalar || kind == TypeKind::Enumeration;
        return !member->IsStatic() || !member->IsField() || isConstant != constants;
    });
    return fields;
}

std::vector<std::string> GetNonEmptyConstStringValues(const Type& type)
{
    std::vector<std::string> values = GetConstNamesAndValues<std::string>(type).values;
    std::erase(values, "");
    return values;
}

} // namespace fizzmere::runtime::CollectionExtensions
