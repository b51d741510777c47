#pragma once

#include "core/object/Object.h"

#include <string>

// The developer console's commands that call any described method.

namespace fizzmere::runtime {

class ReflectionCommands
{
public:
    /// Calls a described method without parameters, on a new object unless it is static, and logs the result.
    /// The namespace "null" stands for any.
    static void ExecuteMethod(const std::string& nameSpace, const std::string& typeName, const std::string& methodName);

    static void Describe(TypeBuilder<ReflectionCommands>& type);
};

} // namespace fizzmere::runtime
