/*
 * Keeps the link in an optional inside Link(), created at first use, so an empty link still counts
 * as one until Consume resets it.
 */
#include "platform/deep_links/DeepLinkingPlugin.h"

namespace fizzmere::platform {

std::optional<std::string>& DeepLinkingPlugin::Link()
{
    static std::optional<std::string> link;
    return link;
}

void DeepLinkingPlugin::OpenWith(const std::string& url)
{
    Link() = url;
}

bool DeepLinkingPlugin::HasDeepLink()
{
    return Link().has_value();
}

std::string DeepLinkingPlugin::GetDeepLinkUrl()
{
    return Link().value_or("");
}

void DeepLinkingPlugin::Consume()
{
    Link().reset();
}

} // namespace fizzmere::platform
