#pragma once

#include <string>

// How a described member is named and written in its class's JSON.

namespace fizzmere {

enum class NullOmissionOption
{
    /// A null list or dictionary is written as null; any other null member is left out.
    DefaultBehavior,
    NeverOmitNull,
    AlwaysOmitNull,
};

/// Marks a member as part of its class's JSON, under this key. TypeBuilder::Json is the short way to attach it.
struct JsonSerializable
{
    std::string name;
    NullOmissionOption omissionOption = NullOmissionOption::DefaultBehavior;
};

} // namespace fizzmere
