/*
 * Fills one row of the highscore list from a score and its rank. Initialize first matches the
 * score to a friend or to the signed-in player, and the name, the player's mark and later the
 * portrait all depend on that match. Scores without a match fall back on the device ID, from which
 * a name and a portrait are derived by hash. AppearInPanel comes after Initialize, as it reads
 * what that stored.
 */
#include "popups/highscores/HighscoreCell.h"

#include "accounts/account/IAccount.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/text/Unicode.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/PortraitsDatabase.h"
#include "map/avatars/UserImageExtensions.h"
#include "map/avatars/UserImageWidget.h"
#include "runtime/random/RandomHelper.h"
#include "ui/text/UILabel.h"

#include <cstdlib>

namespace fizzmere::popups {

namespace {

constexpr int NamePoolSize = 199;

Ref<accounts::IAccount> Account()
{
    return foundation::ManagerRepository::Get<accounts::IAccount>();
}

/// Text from the backend or the pool: shown as it is, never looked up or read as markup.
void ShowPlainText(ui::UILabel& label, const std::string& text)
{
    label.SetDontLocalize(true);
    label.SetSupportEncoding(false);
    label.SetText(text);
}

} // namespace

void HighscoreCell::Describe(TypeBuilder<HighscoreCell>& type)
{
    type.Name("HighscoreCell")
        .Base<Component>()
        .Field("scoreLabel", &HighscoreCell::scoreLabel)
        .Field("nameLabel", &HighscoreCell::nameLabel)
        .Field("rankLabel", &HighscoreCell::rankLabel)
        .Field("userImageWidget", &HighscoreCell::userImageWidget)
        .Field("numberOneRoot", &HighscoreCell::numberOneRoot)
        .Field("meRoot", &HighscoreCell::meRoot)
        .Field("portraits", &HighscoreCell::portraits);
}

void HighscoreCell::Initialize(events::CloudScore score, int rank)
{
    cloudScore = std::move(score);
    cloudUser.reset();
    const Ref<accounts::IAccount> account = Account();
    const std::vector<accounts::CloudUser> friends = account->GetFriendsUsers();
    // The ID is wrapped in an optional to compare with the score's: a score without a user ID
    // equals no friend.
    const auto found = std::ranges::find(friends, cloudScore.userId,
                                         [](const accounts::CloudUser& user) { return std::optional(user.cloudId); });
    if (found != friends.end())
        cloudUser = *found;
    else if (const auto own = account->GetCloudUser(); own && cloudScore.userId == own->cloudId)
        cloudUser = own;
    UpdateStats(rank);
}

bool HighscoreCell::IsPlayer() const
{
    // A cell without the mark for the player never counts as theirs, so Name does not say "You"
    // there.
    if (!meRoot)
        return false;
    const Ref<accounts::IAccount> account = Account();
    if (const auto own = account->GetCloudUser(); own && cloudUser && cloudUser->cloudId == own->cloudId)
        return true;
    const auto device = account->GetCloudDevice();
    // An empty device ID is ruled out, or it would match scores that carry none.
    return device && !device->cloudId.empty() && cloudScore.deviceId == device->cloudId;
}

// The score's own display name comes first, then the matched user's name, then "You" or a pool
// name.
std::string HighscoreCell::Name() const
{
    if (cloudScore.displayName && !cloudScore.displayName->empty())
        return GetFirstName(*cloudScore.displayName, MaxNameLength);
    if (cloudUser)
        return cloudUser->GetFirstName(MaxNameLength);
    return IsPlayer() ? L::Get("You") : L::Get(GetRandomName(cloudScore.deviceId));
}

void HighscoreCell::UpdateStats(int rank)
{
    if (numberOneRoot)
        numberOneRoot->SetActive(rank < 2);
    if (meRoot)
        meRoot->SetActive(IsPlayer());
    scoreLabel->SetText(L::FormatNumber(cloudScore.score));
    ShowPlainText(*nameLabel, Format("{0}. {1}", rank, Name()));
    if (rankLabel)
        rankLabel->SetText("");
}

void HighscoreCell::AppearInPanel()
{
    if (cloudUser && !cloudUser->externalId.empty())
    {
        // The cell's portrait comes from the user's external account; the return keeps the random
        // one from replacing it.
        map::UserImageExtensions::SetUser(userImageWidget, cloudScore.deviceId, cloudUser->accountType,
                                          cloudUser->externalId);
        return;
    }
    if (portraits)
        if (const Ref<Texture> portrait = portraits->GetRandomPortrait(DeterministicStringHash(cloudScore.deviceId)))
            userImageWidget->ShowTexture(portrait);
}

void HighscoreCell::OnDestroyed()
{
    if (userImageWidget)
        map::UserImageExtensions::OnDestroy(userImageWidget);
}

std::string HighscoreCell::GetFirstName(std::string_view name, int maxLength)
{
    // Without a blank, find gives npos and the whole name is kept; a name that starts with a blank
    // becomes empty. A negative length counts as 0.
    return CutToUtf16Length(name.substr(0, name.find(' ')), static_cast<std::size_t>(std::max(maxLength, 0)));
}

std::string HighscoreCell::GetRandomName(std::string_view deviceId)
{
    // The remainder is taken before the absolute value: it lies between -198 and 198, so abs
    // cannot overflow as it could on the smallest hash. A hash of -200 gives -1 and then name 1.
    // Another pool size would give devices other names.
    return runtime::RandomHelper::RandomName(std::abs(DeterministicStringHash(deviceId) % NamePoolSize));
}

} // namespace fizzmere::popups
