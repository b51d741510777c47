#include "ads/rules/InterstitialController.h"
#include "analytics/client/VelmoraAnalytics.h"
#include "analytics/diagnostics/TieredPerformance.h"
#include "analytics/pipeline/EventInspector.h"
#include "core/Error.h"
#include "core/types/Type.h"
#include "core/types/TypeRegistry.h"
#include "crash/recovery/CrashRecoveryConsoleCommands.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/Boot.h"
#include "platform/device/Activity.h"
#include "purchases/store/ProgressView.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Monkey.h"
#include "tools/drive/SceneSearch.h"
#include "tools/drive/ViewSamples.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using ui::UIViewManager;

constexpr double Patience = 30;
/// Whether a store purchase shows its "Please wait...": from the tap until the store's answer the game is not at rest.
bool StoreIsBusy()
{
    return std::ranges::any_of(FindActive("ProgressView"), [](const Weak<SceneObject>& view) {
        return view->GetComponent<purchases::iap::ProgressView>() != nullptr;
    });
}

/// From the map's try until the ad has gone, which may be a few frames before its cover comes up.
bool InterstitialIsBusy()
{
    using foundation::ManagerRepository;
    return ManagerRepository::Has<ads::IInterstitialController>() &&
           !ManagerRepository::Get<ads::IInterstitialController>()->IsTerminated();
}

void Settle(Driver& driver, const Arguments& = {})
{
    const auto isSettled = [] {
        const Weak<UIViewManager>& views = UIViewManager::Instance();
        return views && !views->AnyViewsAnimating() && !views->IsFading() && !ui::UICamera::InputDisabled() &&
               !platform::Activity::IsCovered() && !StoreIsBusy() && !InterstitialIsBusy();
    };
    driver.RunUntil(isSettled, Patience,
                    "the views to take input, every cover, an interstitial and the store's \"Please wait...\" to go");
}

/// The topmost view of the stack that is of the type, empty when none is shown.
Weak<ui::UIView> ShownViewOf(const Type& type)
{
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    for (int index = views->StackCount() - 1; index >= 0; --index)
        if (const Weak<ui::UIView> view = views->GetAtIndex(index))
            if (const Type* shown = FindTypeOf(*view); shown && (shown == &type || shown->IsSubclassOf(type)))
                return view;
    return nullptr;
}

void Show(Driver& driver, const Arguments& arguments)
{
    // First, since some of the views that another command shows are no view types of their own.
    ViewSample sample = SampleOf(arguments.Text(0));
    // The dialogs of the sign-in, the offers' views, the support views, the hard levels' and the notification prompt
    // are made from templates of their own, as the game shows them; "Folder/View" names a view's template where two
    // views share a name.
    Ref<SceneObject> dialog;
    const std::string& name = arguments.Text(0);
    for (const std::string_view folder : {"", "PlatformAuthentication/", "SpecialOffers/", "Views/UserSupport/",
                                          "HardLevels/", "AskForNotification/", "UserSettings/"})
        if (const Ref<SceneObject> found = (folder.empty() && name.find('/') == std::string::npos)
                                               ? nullptr
                                               : Resources::Load<SceneObject>(std::string(folder) + name);
            found && found->GetComponent<ui::UIView>())
            dialog = found;
    const Type* type = TypeRegistry::Global().Find(name);
    const bool isViewType = type && type->IsSubclassOf(TypeOf<ui::UIView>());
    // A few views, such as the engagement gift's, go by their template's name rather than their type's.
    if (!dialog && !isViewType)
        if (const Ref<SceneObject> found = Resources::Load<SceneObject>("Views/" + name);
            found && found->GetComponent<ui::UIView>())
            dialog = found;
    if (!dialog && !isViewType)
        throw Error("There is no view " + name);
    Settle(driver);
    // A view that the game shows on the way of another is the one that appears once that other is shown.
    Weak<ui::UIView> view;
    std::function<bool()> hasClosed;
    if (sample.open && isViewType)
    {
        sample.open();
        driver.RunUntil([&] { return static_cast<bool>(ShownViewOf(*type)); }, Patience, name + " to be shown");
        view = ShownViewOf(*type);
        hasClosed = [&] { return ShownViewOf(*type) != view; };
    }
    else
    {
        const Ref<ui::UIViewState> shown =
            dialog ? UIViewManager::Instance()->ShowViewInstance(Instantiate(dialog)->GetComponent<ui::UIView>(),
                                                                 std::move(sample.parameters))
                   : UIViewManager::Instance()->ShowView(*type, std::move(sample.parameters));
        view = shown->View();
        hasClosed = [shown] { return shown->HasClosed(); };
        if (sample.fill && shown->View())
            sample.fill(shown->View());
    }
    // Not until input is back: a view such as the rewards' keeps it off while it plays, and then closes. A text that
    // types itself, as a tutorial's does, is let finish.
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    const auto isTyping = [&] {
        return view && std::ranges::any_of(view->Owner()->GetComponentsInChildren<ui::UILabel>(),
                                           [](const Weak<ui::UILabel>& label) { return label->TypingProgress() < 1; });
    };
    const auto isReady = [&] { return !sample.ready || (view && sample.ready(*view)); };
    driver.RunUntil(
        [&] { return hasClosed() || (!views->AnyViewsAnimating() && !views->IsFading() && !isTyping() && isReady()); },
        Patience, "the view to appear, its texts to be typed and what it waits for to come");
    // A view that closes by itself, as one does that has nothing to show, would leave a picture of what lies beneath.
    if (hasClosed())
        throw Error(fmt::format("{} closed by itself once shown, and is not on the screen", name));
    if (!view || !view->Owner()->IsActiveInHierarchy())
        throw Error(fmt::format("{} is not on the screen", name));
}

/// The events logged since "inspect-events record", for the inspector to start with.
struct EventRecorder : Object
{
    std::vector<analytics::LoggedEvent> events;
    void Record(const analytics::LoggedEvent& event) { events.push_back(event); }
};

Ref<EventRecorder> recorder;
Ref<analytics::EventViewController> inspector;

/// "record" starts keeping the events; without it, opens the inspector with those kept, on a view of its own.
void InspectEvents(Driver& driver, const Arguments& arguments)
{
    const Ref<analytics::VelmoraAnalytics> analytics = analytics::VelmoraAnalytics::Instance();
    if (!analytics)
        throw Error("The game has not booted yet");
    if (!arguments.words.empty() && arguments.Text(0) == "record")
    {
        recorder = New<EventRecorder>();
        analytics->EventLogged.Subscribe(recorder.Get(), &EventRecorder::Record);
        return;
    }
    if (!arguments.words.empty())
        throw Error("inspect-events takes nothing or \"record\"");
    Settle(driver);
    const Weak<SceneObject> host = SceneObject::Create("EventInspector");
    host->AddComponent<ui::UIElement>()->SetSize({640, 960});
    const Weak<ui::UIView> view = host->AddComponent<ui::UIView>();
    UIViewManager::Instance()->ShowViewInstance(view);

    inspector = New<analytics::EventViewController>(New<analytics::EventView>(ui::GetElement(*host)), analytics);
    inspector->OnClose.Subscribe([view] {
        if (view)
            view->Close(0);
    });
    inspector->Show();
    if (recorder)
    {
        analytics->EventLogged.Unsubscribe(recorder.Get(), &EventRecorder::Record);
        const Ref<EventRecorder> recorded = std::exchange(recorder, nullptr);
        for (const analytics::LoggedEvent& event : recorded->events)
            inspector->AddEvent(event);
    }
    Settle(driver);
}

/// The device's tier, which resolves it on the first ask.
void PrintTier(Driver&, const Arguments&)
{
    const Weak<game::Boot> boot = Scene::FindComponent<game::Boot>();
    if (!boot)
        throw Error("The game has not booted yet");
    const analytics::tiers::Tier tier = boot->GetBuildResult<analytics::tiers::IDeviceTier>()->GetTier();
    fmt::print("tier={} mapping={} passmark={} database={}\n", EnumName(tier.CurrentTier), EnumName(tier.MappingInfo),
               tier.Passmark, tier.DatabaseName);
}

void RunMonkey(Driver& driver, const Arguments& arguments)
{
    Monkey(driver, static_cast<std::uint64_t>(arguments.Number(1, 1))).Run(static_cast<int>(arguments.Number(0)));
}

/// The hot-fix patch that this run applied last, by its object name, or "none".
void PrintPatch(Driver&, const Arguments&)
{
    const auto patch = crash::recovery::CrashRecoveryConsoleCommands::Patch();
    fmt::print("patch={}\n", patch ? patch->patchName.value_or("") : "none");
}

/// "applied" waits until a hot-fix patch has been applied in this run; "none" expects that none is.
void ExpectPatch(Driver& driver, const Arguments& arguments)
{
    const auto applied = [] { return crash::recovery::CrashRecoveryConsoleCommands::Patch().has_value(); };
    if (arguments.Text(1) == "applied")
        return driver.RunUntil(applied, Patience, "a hot-fix patch to be applied");
    if (applied())
        throw Error("A hot-fix patch is applied");
}

constexpr Command commands[] = {
    {"settle", Settle},
    {"show VIEW", Show},
    {"monkey ACTIONS [SEED]", RunMonkey},
    {"inspect-events [record]", InspectEvents},
    {"print tier", PrintTier},
    {"print patch", PrintPatch},
    {"expect patch applied|none", ExpectPatch},
};

} // namespace

std::span<const Command> GameCommands()
{
    return commands;
}

} // namespace fizzmere::drive
