#pragma once

#include "core/Error.h"
#include "runtime/json/JsonSerializer.h"

#include <string>
#include <string_view>

namespace fizzmere {

/// The text after the serializer has decoded it as a T and encoded it again, or "fails".
template <class T>
std::string Reencoded(std::string_view text)
{
    try
    {
        return runtime::JsonSerializer::Encode(runtime::JsonSerializer::Decode<T>(text));
    }
    catch (const Error&)
    {
        return "fails";
    }
}

} // namespace fizzmere
