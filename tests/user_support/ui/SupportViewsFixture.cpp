/*
 * Reads the live scene for the support view tests: both helpers search the active objects with
 * drive::FindActive, one to tell whether there is a match, the other to read the label below the
 * first.
 */
#include "tests/user_support/ui/SupportViewsFixture.h"

#include "core/Error.h"
#include "engine/resources/Resources.h"
#include "runtime/assets/TypeQuery.h"
#include "tools/drive/SceneSearch.h"
#include "ui/text/UILabel.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/BackupDialogueView.h"
#include "user_support/ui/ClaimEngagementRewards.h"
#include "user_support/ui/ImagePreviewViewController.h"
#include "user_support/ui/PopupViewController.h"
#include "user_support/ui/UrlsView.h"
#include "user_support/ui/UserInformationInputView.h"

namespace fizzmere::user_support {

std::string TextOf(std::string_view name)
{
    const std::vector<Weak<SceneObject>> found = drive::FindActive(name);
    // Throwing puts the missing name into the test's failure, where front() on an empty list would
    // be undefined behaviour.
    if (found.empty())
        throw Error(fmt::format("Nothing called {} is on the screen", name));
    return found.front()->GetComponentInChildren<ui::UILabel>()->Text();
}

bool IsOnScreen(std::string_view name)
{
    return !drive::FindActive(name).empty();
}

} // namespace fizzmere::user_support
