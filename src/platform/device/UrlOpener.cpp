/*
 * Reports every link through Requested, then passes on those with an accepted scheme and logs that
 * the others were not opened.
 */
#include "platform/device/UrlOpener.h"

#include "core/text/Text.h"
#include "engine/EngineLog.h"

namespace fizzmere::platform {
namespace {

bool IsWebLink(std::string_view url)
{
    const std::string text = ToLower(url);
    // Read as unsigned, so the bytes of non-ASCII UTF-8 don't count as negative and hence as
    // controls.
    const bool hasControls = std::ranges::any_of(url, [](unsigned char character) { return character < ' '; });
    return !hasControls && (text.starts_with("https://") || text.starts_with("http://") || text.starts_with("mailto:"));
}

} // namespace

void UrlOpener::Open(const std::string& url)
{
    Requested.Raise(url);
    if (IsWebLink(url))
        WebLinkRequested.Raise(url);
    else
        EngineLog::Info("A link was not opened, because it is neither a web nor a mail address.");
}

} // namespace fizzmere::platform
