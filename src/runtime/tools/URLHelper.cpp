/*
 * Hands addresses to the platform and takes query strings apart, keeping no state between calls.
 */
#include "runtime/tools/URLHelper.h"

#include "core/Error.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "platform/device/UrlOpener.h"

#include <fmt/format.h>

namespace fizzmere::runtime::URLHelper {

void OpenURL(std::string_view url)
{
    platform::UrlOpener::Open(std::string(url));
}

std::map<std::string, std::string> ParseQueryParams(std::string_view text)
{
    if (const std::size_t mark = text.find('?'); mark != std::string_view::npos)
        text.remove_prefix(mark + 1);

    std::map<std::string, std::string> parameters;
    // Splitting comes before decoding, so an encoded separator stays inside its value:
    // `x?a=1%262&b` gives `a` the value `1&2` and `b` an empty one.
    for (const std::string& piece : Split(text, '&'))
    {
        const std::size_t equals = piece.find('=');
        // Without an equals sign `equals` is npos, and substr takes the whole piece as the key.
        const std::string key = PercentDecode(piece.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : PercentDecode(piece.substr(equals + 1));
        if (!parameters.emplace(key, value).second)
            throw Error(ErrorKind::DuplicateKey, fmt::format("The query repeats the key '{}'.", key));
    }
    return parameters;
}

} // namespace fizzmere::runtime::URLHelper
