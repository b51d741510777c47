/*
 * Moves a waiting link from the platform to the handler registered for its domain, and reports
 * each one to analytics. Two life-cycle events lead to the same method, which asks the retriever
 * for a link, parses it, looks up the handler and then consumes the link. The system builder wires
 * these parts together and publishes only the registry, through which handlers are added.
 */
#include "liveops/deep_links/DeepLinksController.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "platform/deep_links/DeepLinkingPlugin.h"

namespace fizzmere::liveops::deep_links {

using analytics::EventAttribute;
using platform::DeepLinkingPlugin;

bool DeepLinkRetrieverAndroid::HasDeepLink()
{
    return DeepLinkingPlugin::HasDeepLink();
}

std::string DeepLinkRetrieverAndroid::GetUrl()
{
    return DeepLinkingPlugin::GetDeepLinkUrl();
}

void DeepLinkRetrieverAndroid::Consume()
{
    DeepLinkingPlugin::Consume();
}

AnalyticsReporter::AnalyticsReporter(Ref<analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}

void AnalyticsReporter::ReportDeepLinkEvent(const std::string& deepLinkUrl, bool hasHandler)
{
    DeepLinkEvent event;
    event.deepLinkUrl = deepLinkUrl;
    event.hasHandler = hasHandler;
    analytics->LogEvent(event);
}

DeepLinksController::DeepLinksController(Ref<IDeepLinkRetriever> retriever, Ref<DeepLinkHandlersRegistry> registry,
                                         Ref<IAnalyticsReporter> analyticsReporter,
                                         Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : retriever(std::move(retriever)), registry(std::move(registry)), analyticsReporter(std::move(analyticsReporter))
{
    // A link may be waiting at the start or arrive while the game is in the background, so both
    // moments are checked. With no link waiting, HandleDeepLink does nothing and reports nothing.
    applicationLifeCycleEvents->BootCompleted.Subscribe(this, &DeepLinksController::HandleDeepLink);
    applicationLifeCycleEvents->ApplicationWillEnterForeground.Subscribe(this, &DeepLinksController::HandleDeepLink);
}

void DeepLinksController::HandleDeepLink()
{
    if (!retriever->HasDeepLink())
        return;
    // The URL is read and handled before Consume gives the link up, so the retriever still holds
    // the link while its handler runs.
    NotifyDeepLinkHandlers(retriever->GetUrl());
    retriever->Consume();
}

void DeepLinksController::NotifyDeepLinkHandlers(const std::string& url)
{
    // A text that is no link is consumed and reported as one without a handler.
    const Ref<DeepLink> deepLink = DeepLink::Parse(url);
    // The null check must come first, since Parse gives null for a text that is no link. The
    // domain has to match exactly, including upper and lower case.
    const bool hasHandler = deepLink && registry->DoesHandlerExist(deepLink->GetDomain());
    if (hasHandler)
        registry->GetHandler(deepLink->GetDomain())->Handle(deepLink);
    // Reached with or without a handler, and only after Handle has returned.
    analyticsReporter->ReportDeepLinkEvent(url, hasHandler);
}

foundation::SystemBuilder DeepLinkingSystemBuilder()
{
    return [](Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
              Ref<analytics::IAnalytics> analytics) {
        // The controller and the published interface share this one registry, so a handler added
        // after the boot step is found by the next link.
        const auto registry = New<DeepLinkHandlersRegistry>();
        const auto reporter = New<AnalyticsReporter>(analytics);
        const Ref<IDeepLinkRetriever> retriever = New<DeepLinkRetrieverAndroid>();
        const auto controller = New<DeepLinksController>(retriever, registry, reporter, applicationLifeCycleEvents);
        // The controller is not published and the local reference ends with this lambda, so it is
        // handed to Keep.
        return foundation::Publish<IDeepLinkHandlersRegistry>(registry).Keep(controller);
    };
}

void RegisterDeepLinkTypes(TypeModule& module)
{
    // The names are given as text, apart from the C++ members, so renaming a member does not
    // change them.
    module.Add<DeepLinkEvent>("VelmoraModules.DeepLinking.Analytics.DeepLinkEvent")
        .Base<analytics::BasicEvent>()
        .Attributes(EventAttribute{"deepLink"})
        .Field("deepLinkUrl", &DeepLinkEvent::deepLinkUrl)
        .Field("hasHandler", &DeepLinkEvent::hasHandler);
}

} // namespace fizzmere::liveops::deep_links
