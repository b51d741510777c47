#pragma once

#include "analytics/client/EventContract.h"

#include <source_location>

namespace fizzmere::analytics {

/// For an error that a module handles without failing. The place of the call stands in for a stack trace.
struct ClientErrorEvent
{
    /// Up to six texts of data.
    explicit ClientErrorEvent(std::string errorName, const std::vector<std::optional<std::string>>& data = {},
                              std::source_location where = std::source_location::current());
    ClientErrorEvent(std::string errorName, const std::exception& error,
                     const std::vector<std::optional<std::string>>& data = {},
                     std::source_location where = std::source_location::current());

    static void Describe(TypeBuilder<ClientErrorEvent>& type);

    RequiredParam<std::string> errorName;
    RequiredParam<std::string> stackTrace;
    OptionalParam<std::string> exception;
    OptionalParam<std::string> data0, data1, data2, data3, data4, data5;
};

} // namespace fizzmere::analytics
