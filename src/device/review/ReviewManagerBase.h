#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

// Asking the player for a store rating, and what follows their answer.

namespace fizzmere::user_support {
class ICloudRequestFactory;
class IUser;
} // namespace fizzmere::user_support

namespace fizzmere::device::review {

enum class AskForReviewViewResult
{
    FIVE_STARS,
    FOUR_OR_LESS,
    EXIT,
};

enum class FeedbackResult
{
    NOW,
    NOT_NOW,
    NEVER,
};

enum class FeedbackKeyboardResult
{
    ENTERED,
    CANCELLED,
};

/// When to ask the player for a store rating, and what follows each answer. The game supplies the four views.
///
/// The runs since the last ask, the time of that ask, whether to ask at all and the version that last ran are kept on
/// the device. A new version lets the game ask again.
class ReviewManagerBase : public virtual Object
{
public:
    static constexpr std::string_view PREFS_PERSISTED_RUNS_COUNT = "ReviewManagerRunsCount";
    static constexpr std::string_view PREFS_SHOULD_ASK_AGAIN = "ReviewManagerShouldAskAgain";
    static constexpr std::string_view PREFS_LAST_ASK_TIME = "ReviewManagerLastAskTime";
    static constexpr std::string_view PREFS_LAST_VERSION = "ReviewManagerLastVersion";

    using ReviewAnswer = std::function<void(AskForReviewViewResult, bool dontAskAgain)>;
    using FeedbackAnswer = std::function<void(FeedbackResult)>;

    /// Counts one run and, when it is time, asks; then tells whether it asked. Without an ask it ends at once.
    Routine MarkRun(std::function<void(bool)> didShow);

    /// Opens the store page of the app and stops asking.
    void ReviewNow();
    void MaybeLater();
    void NeverReview();

    int RunsCount() const;
    bool ShouldAskAgain() const;

protected:
    ReviewManagerBase(std::string appleID, int askEveryNthRun, int minIntervalSeconds, Ref<user_support::IUser> user,
                      Ref<user_support::ICloudRequestFactory> requestFactory);

    void UpdateConfig(int askEveryNthRun, int minIntervalSeconds);

    /// Sends the text to support as a message about the rating, without waiting for it.
    void SubmitFeedbackMessage(const std::string& message);

    /// Ends after calling the answer; without a call the answer is EXIT without the don't-ask-again choice.
    virtual Routine ShowAskForReviewView(ReviewAnswer answer) = 0;
    virtual Routine ShowRewardForReviewView() = 0;
    /// Without a call the answer is NOT_NOW.
    virtual Routine ShowAskForFeedbackView(FeedbackAnswer answer) = 0;
    virtual Routine ShowThankYouView() = 0;

private:
    bool MarkRunInternally();
    Routine AskSequence();
    Routine AskFeedback();
    Routine FeedbackNow();

    void SetRunsCount(int count);
    void SetShouldAskAgain(bool askAgain);

    std::string appleID;
    int askEveryNthRun = 0;
    int minIntervalSeconds = 0;
    Ref<user_support::IUser> user;
    Ref<user_support::ICloudRequestFactory> requestFactory;
};

/// The stored form of an ask's time: ticks in the low 62 bits, the kind UTC in the top two.
std::int64_t StoredAskTime(std::int64_t utcTicks);
/// The ticks of a stored time; 0, the earliest, for text that is no number.
std::int64_t AskTimeTicks(const std::string& stored);

} // namespace fizzmere::device::review
