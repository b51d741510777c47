/*
 * Fills one column of the backup dialogue with a title, the highest level reached and the coins,
 * with translated captions beside the plain numbers.
 */
#include "user_support/ui/BackupDetailsRenderer.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "ui/text/UILabel.h"
#include "user_support/core/Message.h"

#include <fmt/format.h>

namespace fizzmere::user_support {

void BackupDetailsRenderer::Render(const std::string& titleText, const std::optional<BackupSummary>& summary)
{
    // Returns before the title is set, so a missing summary never leaves a new title above old
    // values.
    if (!summary)
        return;
    title->SetText(titleText);
    levelsTitle->SetText(L::Get("Progress"));
    // Formatted without digit grouping: a level of 1250 reads "1250" in every language.
    levelsValue->SetText(fmt::format("{}", summary->MaxReachedLevel));
    coinsTitle->SetText(L::Get("Coins"));
    coinsValue->SetText(fmt::format("{}", summary->Coins));
}

void BackupDetailsRenderer::Describe(TypeBuilder<BackupDetailsRenderer>& type)
{
    type.Name("UserSupport.BackupDetailsRenderer")
        .Base<Component>()
        .Field("title", &BackupDetailsRenderer::title)
        .Field("levelsTitle", &BackupDetailsRenderer::levelsTitle)
        .Field("levelsValue", &BackupDetailsRenderer::levelsValue)
        .Field("coinsTitle", &BackupDetailsRenderer::coinsTitle)
        .Field("coinsValue", &BackupDetailsRenderer::coinsValue);
}

} // namespace fizzmere::user_support
