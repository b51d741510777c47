#pragma once

#include <map>
#include <string>

namespace fizzmere {

/// The bytes of a bundle with these files, by name with extension.
std::string ZipBundle(const std::map<std::string, std::string>& files, bool compress = true);

} // namespace fizzmere
