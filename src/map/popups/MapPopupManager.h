#pragma once

#include "core/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

// Decides which popups the map shows, when, and what may follow them.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::device {
class IGameSessionManager;
}

namespace fizzmere::map {

class IMapPopup;

enum class PopupLocation
{
    /// Only in the first run of a game session, before everything else.
    SessionStart,

    /// Before and after the avatar's walk.
    PreProgress,
    PostProgress,
    Custom,
};

/// What follows from showing a popup. All but Normal keep the level start view from opening.
enum class PopupType
{
    Normal,
    BlockStartView,

    /// No further popups, but the avatar still walks.
    BlockOtherPopups,

    /// The run ends at once.
    BlockFlow,
};

struct PopupConfigData
{
    std::string popupClassName;
    bool enabled = false;

    /// Never capped, and shown even when the level start view is about to open.
    bool isUrgent = false;
    int priority = 0;
    PopupLocation popupLocation = PopupLocation::SessionStart;
    PopupType popupType = PopupType::Normal;
};

struct PopupConfig
{
    /// The cap on a run's popups, which only those of the session start give way to.
    int maxPopupSequence = 0;
    std::vector<PopupConfigData> popupConfigDatas;
};

/// Lets a popup be configured under another name than that of its class.
struct MapPopupIdentifierAttribute
{
    std::string identifier;
};

/// What one popup object wants to do in one run.
class PopupFlow
{
public:
    PopupFlow(Ref<IMapPopup> mapPopup, PopupConfigData config);

    /// Normally the routine shows one view and waits for it to close. It may never be started.
    void AddPopup(Routine popup) { popups.push_back(std::move(popup)); }
    void AddSilentAction(std::function<void()> action) { silentActions.push_back(std::move(action)); }

    const Ref<IMapPopup>& MapPopup() const { return mapPopup; }
    const PopupConfigData& Config() const { return config; }
    int NumberOfPopups() const { return static_cast<int>(popups.size()); }
    bool AnythingToShow() const { return !popups.empty(); }
    bool NeedsToRun() const { return AnythingToShow() || !silentActions.empty(); }

    /// Drops the first ones, unless the flow is urgent.
    void RemovePopups(int number);

private:
    friend class MapPopupManager;

    Ref<IMapPopup> mapPopup;
    PopupConfigData config;
    std::vector<Routine> popups;
    std::vector<std::function<void()>> silentActions;
};

/// A feature's voice on the map. Its class must be a described type, with an entry of its name in "PopupConfig".
class IMapPopup : public virtual Object
{
public:
    /// Shows nothing itself. The index is -1 unless the player has just made progress.
    virtual void TryShowPopup(int unlockedLevelIndex, PopupFlow& popupFlow) = 0;
};

class IPopupManagerProvider : public virtual Object
{
public:
    virtual Routine AnimateProgress() = 0;
    virtual PopupConfig GetPopupConfig() const = 0;
};

struct PopupResult
{
    bool ShouldShowLevelStartView() const { return !startViewBlocked && !popupsBlocked && !flowBroken; }
    bool AnyPopupsShowed() const { return numPopupsShowed > 0; }

    int numPopupsShowed = 0;
    bool startViewBlocked = false;
    bool popupsBlocked = false;
    bool flowBroken = false;
};

class IMapPopupManager : public virtual Object
{
public:
    virtual bool IsPopupFlowRunning() const = 0;

    /// Of the last run that ended or was terminated.
    virtual const PopupResult& GetPopupResult() const = 0;

    /// The next run skips the session start.
    virtual void ConsumeNewSession() = 0;

    /// For the rest of the process; one object of each class.
    virtual void RegisterPopupObject(Ref<IMapPopup> popup) = 0;

    /// With `willShowLevelStartView` only urgent popups are shown. The avatar walks when the index is 0 or more.
    virtual Routine Run(Ref<IPopupManagerProvider> provider, bool willShowLevelStartView, int levelUnlockedIndex) = 0;
    virtual Routine RunCustomLocation(Ref<IPopupManagerProvider> provider, bool willShowLevelStartView,
                                      int levelUnlockedIndex, PopupLocation location) = 0;
};

/// When the player arrives on the map, asks every feature what it has to tell, and shows it in the configured order.
class MapPopupManager : public IMapPopupManager
{
public:
    using Flows = std::vector<PopupFlow*>;
    using PopupSorter = std::function<Flows(PopupLocation, Flows)>;

    static Ref<MapPopupManager> CreateInstance(device::IGameSessionManager& sessions, PopupSorter popupSorter = {});
    static Ref<MapPopupManager> Instance();

    /// Blocking types last; within a type the urgent first, then by falling priority.
    static Flows DefaultSorter(Flows flows);

    MapPopupManager(device::IGameSessionManager& sessions, PopupSorter popupSorter);

    bool IsPopupFlowRunning() const override { return isPopupFlowRunning; }
    const PopupResult& GetPopupResult() const override { return popupResult; }
    void ConsumeNewSession() override { isNewSession = false; }
    void RegisterPopupObject(Ref<IMapPopup> popup) override;
    Routine Run(Ref<IPopupManagerProvider> provider, bool willShowLevelStartView, int levelUnlockedIndex) override;
    Routine RunCustomLocation(Ref<IPopupManagerProvider> provider, bool willShowLevelStartView, int levelUnlockedIndex,
                              PopupLocation location) override;

    /// Throws when a registered popup has no entry. An entry that was found once is kept, whatever comes later.
    void LookUpConfigData(const PopupConfig& config);

private:
    struct Registration
    {
        Ref<IMapPopup> popup;
        std::optional<PopupConfigData> config;
    };
    struct PopupRun;

    Routine Perform(Ref<IPopupManagerProvider> provider, bool urgentOnly, int levelUnlockedIndex,
                    std::optional<PopupLocation> onlyLocation);
    Routine RunAllLocations(std::shared_ptr<PopupRun> run, Ref<IPopupManagerProvider> provider, int levelUnlockedIndex);
    Routine RunLocation(std::shared_ptr<PopupRun> run, PopupLocation location);

    PopupSorter popupSorter;
    std::vector<Registration> popupObjects;
    PopupResult popupResult;
    bool isPopupFlowRunning = false;
    bool isNewSession = false;
};

foundation::SystemBuilder MapPopupsSystemBuilder();
void RegisterMapPopupTypes(TypeModule& module);

} // namespace fizzmere::map
