#pragma once

#include <optional>
#include <string>

namespace fizzmere::platform {

/// The phone's keeper of the link that opened or resumed the game. It holds at most one link; a newer one replaces it.
/// The link is kept until the game consumes it. Main thread only.
class DeepLinkingPlugin
{
public:
    /// The platform's class name of the plugin.
    static constexpr const char* ClassName = "com.velmora.deeplinking.DeepLinkingPlugin";

    /// The game is opened or resumed with this link. The text is kept as it stands; it is only ever parsed.
    static void OpenWith(const std::string& url);

    static bool HasDeepLink();
    static std::string GetDeepLinkUrl();
    static void Consume();

private:
    static std::optional<std::string>& Link();
};

} // namespace fizzmere::platform
