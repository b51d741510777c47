#pragma once

#include "core/Error.h"

#include <fmt/format.h>

namespace fizzmere {

/// Something is wrong in an asset file or a bundle.
class AssetError : public Error
{
public:
    AssetError(std::string_view file, std::string_view place, std::string_view problem)
        : Error(ErrorKind::Format, fmt::format("{}{}{}: {}", file, place.empty() ? "" : ", ", place, problem))
    {}
};

} // namespace fizzmere
