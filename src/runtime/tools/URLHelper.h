#pragma once

#include <map>
#include <string>
#include <string_view>

namespace fizzmere::runtime::URLHelper {

/// Hands the address to the device's browser, or to the app that it belongs to.
void OpenURL(std::string_view url);

/// The decoded pairs after the first "?", or of the whole text when it has none. A repeated key is an error.
std::map<std::string, std::string> ParseQueryParams(std::string_view text);

} // namespace fizzmere::runtime::URLHelper
