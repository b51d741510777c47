/*
 * Counts runs, decides when a rating request is due and leads the player through the answer.
 * MarkRun passes the decision to MarkRunInternally; if that agrees, AskSequence shows the rating
 * view and branches to the store, to AskFeedback or to an exit. What must outlast the process
 * lives in the player prefs, and each setter saves at once, while the two limits are held in
 * memory only.
 */
#include "device/review/ReviewManagerBase.h"

#include "core/text/Numbers.h"
#include "device/review/FeedbackKeyboardView.h"
#include "engine/time/Clock.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "runtime/tools/URLHelper.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/UIViewState.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/User.h"

namespace fizzmere::device::review {

using runtime::VelmoraPlayerPrefs;

namespace {

constexpr std::int64_t TickBits = (std::int64_t{1} << 62) - 1;
constexpr std::int64_t UtcKind = std::int64_t{1} << 62;

int CurrentVersionCode()
{
    return TryParse<int>(runtime::SystemInfoHelper::BundleVersion()).value_or(0);
}

} // namespace

std::int64_t StoredAskTime(std::int64_t utcTicks)
{
    // Bit 62 alone marks UTC, so the top two bits read 01. Ticks of 5 are stored as
    // 4611686018427387909, and AskTimeTicks masks that back to 5.
    return (utcTicks & TickBits) | UtcKind;
}

std::int64_t AskTimeTicks(const std::string& stored)
{
    return TryParse<std::int64_t>(stored).value_or(0) & TickBits;
}

ReviewManagerBase::ReviewManagerBase(std::string appleID, int askEveryNthRun, int minIntervalSeconds,
                                     Ref<user_support::IUser> user,
                                     Ref<user_support::ICloudRequestFactory> requestFactory)
    : appleID(std::move(appleID)),
      askEveryNthRun(askEveryNthRun),
      minIntervalSeconds(minIntervalSeconds),
      user(std::move(user)),
      requestFactory(std::move(requestFactory))
{
    // A missing version is stored too: otherwise it would never be, and an update would never let the game ask again.
    const int current = CurrentVersionCode();
    const bool known = VelmoraPlayerPrefs::HasKey(PREFS_LAST_VERSION);
    if (known && VelmoraPlayerPrefs::GetInt(PREFS_LAST_VERSION, current) == current)
        return;
    // Any difference in version counts as new, a lower number too. With no version stored there is
    // nothing to compare, so the count and the choice stay as they are.
    if (known)
    {
        SetRunsCount(0);
        SetShouldAskAgain(true);
    }
    VelmoraPlayerPrefs::SetInt(PREFS_LAST_VERSION, current);
    VelmoraPlayerPrefs::Save();
}

void ReviewManagerBase::UpdateConfig(int newAskEveryNthRun, int newMinIntervalSeconds)
{
    // The stored count is kept. With 4 runs counted, lowering the limit from 10 to 5 makes the
    // very next run due, if the interval has passed too.
    askEveryNthRun = newAskEveryNthRun;
    minIntervalSeconds = newMinIntervalSeconds;
}

int ReviewManagerBase::RunsCount() const
{
    return VelmoraPlayerPrefs::GetInt(PREFS_PERSISTED_RUNS_COUNT, 0);
}

bool ReviewManagerBase::ShouldAskAgain() const
{
    return VelmoraPlayerPrefs::GetBool(PREFS_SHOULD_ASK_AGAIN, true);
}

void ReviewManagerBase::SetRunsCount(int count)
{
    VelmoraPlayerPrefs::SetInt(PREFS_PERSISTED_RUNS_COUNT, count);
    VelmoraPlayerPrefs::Save();
}

void ReviewManagerBase::SetShouldAskAgain(bool askAgain)
{
    VelmoraPlayerPrefs::SetBool(PREFS_SHOULD_ASK_AGAIN, askAgain);
    VelmoraPlayerPrefs::Save();
}

Routine ReviewManagerBase::MarkRun(std::function<void(bool)> didShow)
{
    if (!MarkRunInternally())
    {
        if (didShow)
            didShow(false);
        co_return;
    }
    co_yield AskSequence();
    if (didShow)
        didShow(true);
}

bool ReviewManagerBase::MarkRunInternally()
{
    // A negative limit turns asking off, and such runs are not even counted.
    if (askEveryNthRun < 0)
        return false;
    // The run is saved before the checks, so runs that are refused still add up. With a limit of
    // 3, runs 1 and 2 are refused; if run 3 comes too soon after the last ask, the count goes on
    // to 4 and 5 until the interval has passed.
    const int runs = RunsCount() + 1;
    SetRunsCount(runs);
    if (!ShouldAskAgain() || runs < askEveryNthRun)
        return false;

    const std::int64_t now = Clock::UtcNow().Ticks();
    const std::int64_t last = AskTimeTicks(VelmoraPlayerPrefs::GetString(PREFS_LAST_ASK_TIME, "0"));
    // An interval of exactly the minimum is still too short. With no stored time, last is 0 and
    // the check passes; a stored time ahead of the clock gives a negative difference and holds the
    // ask back. The product is taken in 64 bits because ticks would soon overflow an int.
    if (now - last <= std::int64_t{minIntervalSeconds} * TimeSpan::ticksPerSecond)
        return false;
    // The ask is recorded before any view opens, so closing the app in the middle of it does not
    // bring the question back at the next run.
    SetRunsCount(0);
    VelmoraPlayerPrefs::SetString(PREFS_LAST_ASK_TIME, std::to_string(StoredAskTime(now)));
    VelmoraPlayerPrefs::Save();
    return true;
}

Routine ReviewManagerBase::AskSequence()
{
    struct Answer
    {
        AskForReviewViewResult result = AskForReviewViewResult::EXIT;
        bool dontAskAgain = false;
    };
    // Shared with the callback, so the answer stays valid for as long as the view keeps that
    // callback.
    const auto answer = std::make_shared<Answer>();
    co_yield ShowAskForReviewView(
        [answer](AskForReviewViewResult result, bool dontAskAgain) { *answer = {result, dontAskAgain}; });

    switch (answer->result)
    {
    case AskForReviewViewResult::FOUR_OR_LESS: co_yield AskFeedback(); break;
    case AskForReviewViewResult::FIVE_STARS:
        ReviewNow();
        co_yield ShowRewardForReviewView();
        break;
    default: SetShouldAskAgain(!answer->dontAskAgain); break;
    }
}

Routine ReviewManagerBase::AskFeedback()
{
    const auto answer = std::make_shared<FeedbackResult>(FeedbackResult::NOT_NOW);
    co_yield ShowAskForFeedbackView([answer](FeedbackResult result) { *answer = result; });
    switch (*answer)
    {
    case FeedbackResult::NEVER: NeverReview(); break;
    case FeedbackResult::NOW:
        co_yield FeedbackNow();
        // This also follows a cancelled keyboard: choosing to give feedback ends the asking,
        // whether or not a text was sent.
        NeverReview();
        break;
    default: MaybeLater(); break;
    }
}

Routine ReviewManagerBase::FeedbackNow()
{
    const auto state = ui::UIViewManager::Instance()->ShowView<FeedbackKeyboardView>();
    state->View()->MessageEntered.Subscribe(this, &ReviewManagerBase::SubmitFeedbackMessage);
    co_yield state->WaitForClose();
    if (state->ClosedWith(Any(FeedbackKeyboardResult::ENTERED)))
        co_yield ShowThankYouView();
}

void ReviewManagerBase::SubmitFeedbackMessage(const std::string& message)
{
    const auto request = requestFactory->Create<user_support::SubmitCloudRequestWithContext>();
    request->MessageData.Name = user->GetName();
    request->MessageData.Message = message;
    request->MessageData.Context = user_support::UserSupportMessageContext::Review;
    // The pool runs the request on its own, so the thank-you view does not depend on whether the
    // message arrives.
    FiberCtrl::Pool().Run(request->Execute());
}

void ReviewManagerBase::ReviewNow()
{
    runtime::URLHelper::OpenURL("market://details?id=" + runtime::SystemInfoHelper::BundleIdentifier());
    SetShouldAskAgain(false);
}

void ReviewManagerBase::MaybeLater()
{
    SetRunsCount(0);
}

void ReviewManagerBase::NeverReview()
{
    SetShouldAskAgain(false);
}

} // namespace fizzmere::device::review
