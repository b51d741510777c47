#pragma once

#include <string>
#include <string_view>

namespace fizzmere::runtime::Md5Utilities {

/// The MD5 of the text as ASCII, with "?" for each other UTF-16 unit, in upper-case digits.
/// Request signatures and the names of cached files depend on exactly this form.
std::string CreateMd5(std::string_view input);

} // namespace fizzmere::runtime::Md5Utilities
