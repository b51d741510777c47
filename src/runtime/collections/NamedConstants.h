#pragma once

#include "core/types/Type.h"

#include <string>
#include <vector>

/// Listings of a type's described static fields, inherited ones included, in the order of their description.
/// Fields that hold a number, a text or an enumerator are its constants; all others are its read-only instances.
namespace fizzmere::runtime::CollectionExtensions {

template <class T>
struct NamesAndValues
{
    std::vector<std::string> names;
    std::vector<T> values;
};

namespace detail {

std::vector<const Member*> StaticFields(const Type& type, bool constants);

template <class T>
NamesAndValues<T> Read(const std::vector<const Member*>& fields)
{
    NamesAndValues<T> listing;
    for (const Member* field : fields)
    {
        listing.names.push_back(field->Name());
        listing.values.push_back(field->Get({}).Get<T>());
    }
    return listing;
}

} // namespace detail

/// Throws when a constant is no T.
template <class T>
NamesAndValues<T> GetConstNamesAndValues(const Type& type)
{
    return detail::Read<T>(detail::StaticFields(type, true));
}

std::vector<std::string> GetNonEmptyConstStringValues(const Type& type);

/// For a class that publishes its instances as its own static fields. T is that record, or a Ref to that class.
template <class T>
NamesAndValues<T> GetStaticReadonlyNamesAndValues()
{
    return detail::Read<T>(detail::StaticFields(TypeOf<T>().Referent(), false));
}

} // namespace fizzmere::runtime::CollectionExtensions
