#pragma once

#include "core/routine/Routine.h"
#include "events/star_tournament/StarTournamentData.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The star tournament's calls to the backend.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::cloud {
class IRequestFactory;
}

namespace fizzmere::events {

class StarTournamentManager;

/// None on success; else the return code of the failed answer, or a text when the device has no cloud id.
using StarTournamentError = std::optional<std::variant<int, std::string>>;

/// The tournament's client of the game web service. Every answer updates the device-local state; the interactive
/// status sync that the map button and the end flow start runs on a fiber of its own.
class StarTournamentCloud : public Object
{
public:
    /// The backend's answers to presenting a result, numbered as it numbers them.
    enum class PresentResult : std::int32_t
    {
        Unknown = -2,
        NoValidEntry = -1,
        TournamentActive = 0,
        Presented = 1,
        /// On this device or another.
        PreviouslyPresented = 2,
    };

    static constexpr int DefaultPresentResult = StarTournamentLocalPersistedState::NoResult;
    static constexpr int NoDeviceSubmitError = -10;

    using ErrorCallback = std::function<void(const StarTournamentError&)>;
    using PresentCallback = std::function<void(const StarTournamentError&, PresentResult)>;

    StarTournamentCloud(Weak<StarTournamentManager> manager, Ref<accounts::IAccount> account,
                        Ref<cloud::IRequestFactory> requestFactory);
    ~StarTournamentCloud() override;

    static void RegisterTypes(TypeModule& module);

    /// At each fade to black: joins an offered instance, fetches the final status of an ended one, or repairs the
    /// joined id.
    void UpdateFeatureState();

    /// Sends a level's star gain, at most 3; nothing for none.
    void Submit(int gain);

    /// Adds the stars to those waiting and sends them all. One submission is in flight at a time; a later one waits
    /// for it, and a success takes away only what it sent.
    Routine SubmitScore(int stars, ErrorCallback callback);
    /// Refreshes the group of the activated instance.
    Routine Status(ErrorCallback callback);
    /// Asks the backend once to present the ended instance's result; a stored result answers at once, and while a
    /// present call is in flight nothing calls back.
    Routine GetRewardStatus(PresentCallback callback);
    /// Pays an instance that a merge dropped: its prize waits in the type data for the old-ended popup.
    void RequestPresentForOldTournament(std::string featureId);

    bool HasSentPresentRequest() const { return hasSentPresentRequest; }
    bool IsJoining() const { return joinInFlight; }
    bool IsSubmitting() const { return submitInFlight; }
    int ReceivedResult() const;
    bool IsResultReceived() const { return ReceivedResult() != DefaultPresentResult; }
    /// The activated instance's id; empty without one.
    std::string FeatureId() const;

    // The interactive sync.
    /// Ends a sync still running, then starts a new one.
    void SyncStatus();
    bool IsSyncing() const;
    Routine WaitForSyncingEnd();
    Routine ShowResults(StarTournamentError error, PresentResult result);

private:
    struct SyncState;

    Routine Join();
    void EnsureJoinIdIsSet();

    Routine
    StarTournamentJoin(std::string featureId, int level,
                       std::function<void(const StarTournamentError&, std::string, std::optional<StarTournamentEntry>,
                                          std::vector<StarTournamentEntry>, std::vector<accounts::CloudUser>)>
                           callback);
    Routine StarTournamentStatus(std::string featureId,
                                 std::function<void(const StarTournamentError&, std::optional<StarTournamentEntry>,
                                                    std::vector<StarTournamentEntry>, std::vector<accounts::CloudUser>)>
                                     callback);
    Routine StarTournamentSubmitScore(std::string featureId, int level, int stars, ErrorCallback callback);
    Routine
    StarTournamentPresent(std::string featureId,
                          std::function<void(const StarTournamentError&, PresentResult,
                                             std::vector<StarTournamentEntry>, std::vector<accounts::CloudUser>)>
                              callback);
    Routine PresentForOldTournament(std::string featureId);

    Routine SyncStatusCr(std::shared_ptr<SyncState> sync);
    Routine HandleActive(std::shared_ptr<SyncState> sync);
    Routine HandleEnded(std::shared_ptr<SyncState> sync);
    Routine HandleError(std::shared_ptr<SyncState> sync, int error);
    Routine CloseProgress(std::shared_ptr<SyncState> sync);
    static Routine DisplayErrorMessage();
    static Routine ShowMessage(std::string title, std::string text);

    Ref<StarTournamentManager> Manager() const { return manager.Lock(); }

    Weak<StarTournamentManager> manager;
    Ref<accounts::IAccount> account;
    Ref<cloud::IRequestFactory> requestFactory;
    Ref<Fiber> syncFiber;
    bool joinInFlight = false;
    bool submitInFlight = false;
    bool hasSentPresentRequest = false;
};

} // namespace fizzmere::events
