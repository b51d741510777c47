#pragma once

#include "core/object/Ref.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere::liveops::deep_links {

/// One link from outside the game, such as "velmorafizzmere://engagement-reward/abc?source=mail".
class DeepLink : public Object
{
public:
    /// Null when the text is no link: empty, without a scheme and "://", or with a broken percent-escape.
    static Ref<DeepLink> Parse(const std::string& text);

    /// The host: what stands between "://" and the path. Compared exactly.
    const std::string& GetDomain();
    /// The path's segments with percent-escapes decoded; empty segments are left out.
    const std::vector<std::string>& GetPath();
    /// The query's "name=value" pieces, split at the first "="; pieces without one are left out. Both stay encoded.
    const std::map<std::string, std::string>& GetParameters();

    DeepLink(std::string host, std::string path, std::string query);

private:
    std::string host;
    std::string rawPath;
    std::string query;
    std::string domain;
    std::optional<std::vector<std::string>> path;
    std::optional<std::map<std::string, std::string>> parameters;
};

class IDeepLinkHandler : public virtual Object
{
public:
    virtual std::string GetDomain() = 0;
    virtual void Handle(const Ref<DeepLink>& deepLink) = 0;
};

class IDeepLinkHandlersRegistry : public virtual Object
{
public:
    virtual void Add(Ref<IDeepLinkHandler> handler) = 0;
};

/// One handler per domain; the first one registered for a domain stays.
class DeepLinkHandlersRegistry : public IDeepLinkHandlersRegistry
{
public:
    void Add(Ref<IDeepLinkHandler> handler) override;
    bool DoesHandlerExist(const std::string& domain) const;
    /// Empty when no handler serves that domain.
    Ref<IDeepLinkHandler> GetHandler(const std::string& domain) const;

private:
    std::map<std::string, Ref<IDeepLinkHandler>> handlers;
};

} // namespace fizzmere::liveops::deep_links
