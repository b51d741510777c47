#pragma once

#include "core/json/JsonTree.h"

#include <string>
#include <utility>

namespace fizzmere {

/// The stand-in backend's answer to a call that it refuses, worded as the backend does: the return code and what
/// went wrong.
inline Ref<JsonMap> StandInFailure(int returnCode, std::string errorInfo)
{
    return JsonMap::Of({{"returnCode", returnCode}, {"errorInfo", std::move(errorInfo)}});
}

} // namespace fizzmere
