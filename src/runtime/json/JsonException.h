#pragma once

#include "core/Error.h"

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
