/*
 * Builds the pipeline that events pass through and logs the events that mark a start or a return
 * to the foreground. An event goes through the decorators and then into the pipeline, whose own
 * EventLogged comes back to OnEventLogged and is raised again for outside listeners. The
 * constructor opens the session and registers the global parameters. Initialize has to follow it,
 * because it settles whether this counts as a first session before the default events are logged.
 * That flag and the last user id are kept in the player prefs, so they carry over from one run to
 * the next.
 */
#include "analytics/client/VelmoraAnalytics.h"

#include "analytics/client/DefaultEvents.h"
#include "analytics/client/ICrashService.h"
#include "analytics/pipeline/EventDefinitionRepository.h"
#include "analytics/pipeline/EventPipeline.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"
#include "core/types/TypeRegistry.h"
#include "engine/Engine.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/install/InstallId.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfo.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

using namespace runtime;

namespace {

// Read with a default of true, so a device without this entry counts as being in its first
// session.
constexpr std::string_view IsFirstSessionKey = "VelmoraAnalyticsIsFirstSession";
constexpr std::string_view LastUserIdKey = "VelmoraAnalyticsLastUserId";

ApplicationData ApplicationDataOf(const ISystemInfo& systemInfo, std::string appId)
{
    // The hash is widened to 64 bits before std::abs: -2147483648 has no positive counterpart in
    // 32 bits, but here gives 2147483648.
    return {
        .appId = std::move(appId),
        .packageName = systemInfo.GetPackageName(),
        .packageSignature = systemInfo.GetSignature(),
        .versionName = systemInfo.GetVersionName(),
        .versionCode = ParseNumber<int>(systemInfo.GetVersionCode()),
        .platform = ToUpper(systemInfo.GetDeviceType()),
        .userId = systemInfo.GetDeviceId(),
        .userIdHashCode = std::abs(std::int64_t{DeterministicStringHash(systemInfo.GetDeviceId())}),
    };
}

} // namespace

// The Refs are copied, not moved, because the body still uses the parameters of the same names.
VelmoraAnalytics::VelmoraAnalytics(Ref<ISystemInfo> systemInfo, Ref<IInstallId> installId,
                                   foundation::IApplicationLifeCycleEvents& lifeCycleEvents,
                                   const VelmoraAnalyticsData& data, const VelmoraAnalyticsConfiguration& configuration)
    : systemInfo(systemInfo), installId(installId), application(ApplicationDataOf(*systemInfo, data.appId))
{
    const int modulo = configuration.sendToStagingModulo;
    const auto definitions = New<EventDefinitionRepository>();
    definitions->LoadFromDisk();
    // The test for modulo >= 1 comes first, so a setting of 0 never reaches the division. With a
    // modulo of 10, a hash of 12340 is in the sample and 12345 is not; a modulo of 1 takes in
    // every device.
    pipeline = New<EventPipeline>(application, installId, definitions,
                                  EventPipeline::Options{
                                      .isInStagingSample = modulo >= 1 && application.userIdHashCode % modulo == 0,
                                      .isProduction = systemInfo->GetEnvironment() == Environment::Production,
                                  });
    Log::Info(LogCategory, [this] {
        return fmt::format("AppId={}, VersionName={}, VersionCode={}, UserId={}", application.appId,
                           application.versionName, application.versionCode, application.userId);
    });

    // Subscribed before Initialize logs the default events, so that these reach OnEventLogged too.
    pipeline->EventLogged.Subscribe(this, &VelmoraAnalytics::OnEventLogged);
    lifeCycleEvents.ApplicationWillEnterForeground.Subscribe(this, &VelmoraAnalytics::ApplicationWillEnterForeground);
    lifeCycleEvents.BootCompleted.Subscribe(this, [this] { pipeline->GetGlobalState().DoCleanup(); });
    // Starts an upload as soon as the install id gets a value, in addition to the one that ends
    // LogDefaultEvents.
    installId->ValueSet.Subscribe(this, [this] { FiberCtrl::Pool().Run(pipeline->UploadEvents()); });
    // Acts only on the change into the pause. A mobile system may end a paused app without further
    // notice, so the prefs are written at this point.
    Engine::PauseChanged().Subscribe(this, [](bool paused) {
        if (!paused)
            return;
        Session::UpdateLastActiveTimestamp();
        VelmoraPlayerPrefs::WriteNow();
    });

    Session::Begin();
    RegisterNamedParameters();
}

// Must run once after construction. The previous id is read before it is overwritten and then
// travels on in Start, since the prefs no longer hold it when the events are logged.
void VelmoraAnalytics::Initialize(bool didCrashInLastSession)
{
    // Saves that were moved to another device make a new player there.
    const std::string previousUserId = VelmoraPlayerPrefs::GetString(LastUserIdKey);
    // With "A" stored, "B" current and the flag already false, the flag goes back to true, and
    // LogDefaultEvents then logs both a new player and a changed user id. On a fresh install the
    // flag is true by default, so there is nothing to reset.
    if (previousUserId != application.userId && !VelmoraPlayerPrefs::GetBool(IsFirstSessionKey, true))
    {
        Log::Info(LogCategory,
                  [&] { return fmt::format("UserId changed from {} to {}", previousUserId, application.userId); });
        VelmoraPlayerPrefs::SetBool(IsFirstSessionKey, true);
    }
    VelmoraPlayerPrefs::SetString(LastUserIdKey, application.userId);

    LogDefaultEvents({.coldBooted = true, .didCrash = didCrashInLastSession, .previousUserId = previousUserId});
}

// The decorators run first, on the same event object, so the pipeline receives the event after
// they have had their turn.
void VelmoraAnalytics::LogEventObject(ValueRef event)
{
    decorators.InvokeDecorators(event);
    pipeline->LogEvent(event);
}

void VelmoraAnalytics::Register(Ref<IStatefulParameter> parameter)
{
    pipeline->GetGlobalState().Register(std::move(parameter));
}

void VelmoraAnalytics::RegisterDecorator(Ref<IEventDecorator> decorator)
{
    decorators.RegisterDecorator(std::move(decorator));
}

// Fills a separate repository and leaves the pipeline's own as it is. The global state comes
// first, based on its existing definition, followed by the registered types that carry an
// EventAttribute. A type whose module is not yet registered is missing from the result.
std::string VelmoraAnalytics::WriteEventDefinitions() const
{
    EventDefinitionRepository authored;
    authored.AddSchema(pipeline->GetGlobalState().AuthorDefinition(
        pipeline->GetDefinitions().GetEventDefinition(GLOBAL_STATE_EVENT_NAME)));
    for (const TypeModule& module : TypeRegistry::Global().Modules())
        for (const Type* type : module.Types())
            if (type->FindAttribute<EventAttribute>())
                authored.AddSchema(EventDefinition::Of(*type));
    return authored.ToJsonText();
}

void VelmoraAnalytics::RegisterNamedParameters()
{
    // Values are handed over as functions, so that sessionId can follow the new session that a
    // return to the foreground opens.
    const auto add = [this](std::string name, std::string description, auto read) {
        Register(New<StatefulParameter>(std::move(name), std::move(description), read, true));
    };
    add("platform", "The platform the game is running on", [this] { return application.platform; });
    add("sessionId", "The id of the current session", &Session::CurrentId);
    add("userId", "The id of the current user", [this] { return application.userId; });
    add("versionCode", "The version code of the game", [this] { return application.versionCode; });
    add("versionName", "The version name of the game", [this] { return application.versionName; });
}

void VelmoraAnalytics::LogDefaultEvents(const Start& start)
{
    if (!installId->IsSet())
    {
        // The session is reset before the event is logged, because OnEventLogged counts logged
        // events: this one then belongs to the new session, while the record returned describes
        // the last one.
        const PersistedUnregisteredDeviceSession last = unregisteredDeviceSession.ResetSession();
        LogEvent(GameStartedUnregisteredDevice{application.userId, last.lastSessionId, last.sessionDuration,
                                               last.lastSessionSummedCount});
    }

    // Kept in a local because the stored flag is cleared further down, while GameStartedEvent
    // still has to report the value from before. A first session has no earlier one to close, so
    // it logs no game-ended event.
    const bool isFirstSession = VelmoraPlayerPrefs::GetBool(IsFirstSessionKey, true);
    if (!isFirstSession)
        pipeline->LogGameEndedEvent();
    if (start.didCrash)
        LogEvent(GameCrashedLastSessionEvent{Session::PreviousId()});
    if (isFirstSession)
    {
        LogEvent(NewPlayerEvent{systemInfo->GetStore()});
        // Can hold only because Initialize turns the flag back on when the id changes; an empty
        // previous id means there is none to report.
        if (!start.previousUserId.empty() && start.previousUserId != application.userId)
            LogEvent(UserIdChangedEvent{start.previousUserId});
        // Cleared after the events are logged, so a run that ends before this point counts as a
        // first session again next time.
        VelmoraPlayerPrefs::SetBool(IsFirstSessionKey, false);
        VelmoraPlayerPrefs::Save();
    }

    LogEvent(GameStartedEvent{application.packageName, isFirstSession, start.coldBooted, application.packageSignature,
                              systemInfo->GetStore()});
    LogEvent(DescribeDevice(*systemInfo));
    // Comes last, so that the upload is started with the default events already logged.
    FiberCtrl::Pool().Run(pipeline->UploadEvents(), true);
}

// Events are counted only while there is no install id, but each one is passed on to the
// listeners.
void VelmoraAnalytics::OnEventLogged(const LoggedEvent& event)
{
    if (!installId->IsSet())
        unregisteredDeviceSession.Count(event.name);
    EventLogged.Raise(event);
}

void VelmoraAnalytics::ApplicationWillEnterForeground()
{
    Log::Info(LogCategory, "ApplicationWillEnterForeground");
    pipeline->ResetCollectors();
    Session::Begin();
    // An empty Start means a warm return: no crash is reported, and no earlier user id.
    LogDefaultEvents({});
}

foundation::SystemBuilder VelmoraAnalyticsSystemBuilder()
{
    return [](Ref<ISystemInfo> systemInfo, VelmoraAnalyticsData data,
              Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents, Ref<IInstallId> installId,
              VelmoraAnalyticsConfiguration configuration, Ref<ICrashService> crashService) {
        const auto analytics = New<VelmoraAnalytics>(systemInfo, installId, *lifeCycleEvents, data, configuration);
        // Runs before publishing, so the start events come ahead of those from systems that are
        // handed the IAnalytics.
        analytics->Initialize(crashService->DidCrashInLastSession());
        return foundation::Publish<IAnalytics>(analytics);
    };
}

foundation::SystemBuilder VelmoraAnalyticsConfigurationSystemComposer()
{
    return [](Ref<IConfigurationGetterFactory> configurations) {
        return foundation::Publish<VelmoraAnalyticsConfiguration>(
            *configurations->GetConfiguration<VelmoraAnalyticsConfiguration>()->Get());
    };
}

} // namespace fizzmere::analytics
