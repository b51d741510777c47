#pragma once

#include "core/Error.h"

// The errors of reading and writing described types as JSON.

namespace fizzmere::runtime {

class JsonException : public Error
{
public:
    using Error::Error;

    std::string_view Name() const override { return "JsonException"; }
};

class DuplicateSerializableNameException : public Error
{
public:
    using Error::Error;

    std::string_view Name() const override { return "DuplicateSerializableNameException"; }
};

} // namespace fizzmere::runtime
