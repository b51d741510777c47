#pragma once

#include "analytics/client/BasicEvent.h"
#include "foundation/boot/SystemBuilder.h"
#include "liveops/deep_links/DeepLink.h"

// Takes the links that open or resume the game from outside, and hands each to the feature it names.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::liveops::deep_links {

/// Where the platform keeps the link that opened or resumed the game.
class IDeepLinkRetriever : public virtual Object
{
public:
    virtual bool HasDeepLink() = 0;
    virtual std::string GetUrl() = 0;
    virtual void Consume() = 0;
};

/// The phone's deep-linking plugin.
class DeepLinkRetrieverAndroid : public IDeepLinkRetriever
{
public:
    bool HasDeepLink() override;
    std::string GetUrl() override;
    void Consume() override;
};

struct DeepLinkEvent : analytics::BasicEvent
{
    analytics::RequiredParam<std::string> deepLinkUrl;
    analytics::RequiredParam<bool> hasHandler;
};

class IAnalyticsReporter : public virtual Object
{
public:
    virtual void ReportDeepLinkEvent(const std::string& deepLinkUrl, bool hasHandler) = 0;
};

class AnalyticsReporter : public IAnalyticsReporter
{
public:
    explicit AnalyticsReporter(Ref<analytics::IAnalytics> analytics);

    void ReportDeepLinkEvent(const std::string& deepLinkUrl, bool hasHandler) override;

private:
    Ref<analytics::IAnalytics> analytics;
};

/// Takes the waiting link when the boot completes and on each return to the foreground, and hands it to the handler
/// of its domain.
class DeepLinksController : public Object
{
public:
    DeepLinksController(Ref<IDeepLinkRetriever> retriever, Ref<DeepLinkHandlersRegistry> registry,
                        Ref<IAnalyticsReporter> analyticsReporter,
                        Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

private:
    void HandleDeepLink();
    void NotifyDeepLinkHandlers(const std::string& url);

    Ref<IDeepLinkRetriever> retriever;
    Ref<DeepLinkHandlersRegistry> registry;
    Ref<IAnalyticsReporter> analyticsReporter;
};

/// Builds the deep links, published as the IDeepLinkHandlersRegistry with which other modules register their handlers.
foundation::SystemBuilder DeepLinkingSystemBuilder();

void RegisterDeepLinkTypes(TypeModule& module);

} // namespace fizzmere::liveops::deep_links
