/*
 * Walks the player through the survey page by page, in a fiber that runs ShowPages. For each page
 * the routine fills the rows, then waits until OnNextClicked raises isPageCompleted; meanwhile the
 * rows report picks to OnChoice, which collects them in answeredQuestions and enables Next when
 * the page is full. OnNextClicked hands the answers to the survey manager, and the routine moves
 * on, or closes the view after the last page. answeredQuestions, questionsPerPage and
 * isPageCompleted belong to the current page and are set anew for each one.
 */
#include "liveops/surveys/SurveyQuestionnaireView.h"

#include "core/types/TypeBuilder.h"
#include "liveops/surveys/StateHandlers.h"
#include "liveops/surveys/SurveyButton.h"
#include "liveops/surveys/SurveyLocalizationData.h"
#include "liveops/surveys/SurveyManager.h"
#include "liveops/surveys/SurveyMultiOptionsView.h"
#include "runtime/collections/CollectionExtensions.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/layouts/UIFlowLayout.h"

#include <algorithm>

namespace fizzmere::liveops::surveys {

void SurveyQuestionnaireView::Describe(TypeBuilder<SurveyQuestionnaireView>& type)
{
    type.Name("SurveyQuestionnaireView")
        .Base<UIView>()
        .Field("maxQuestionsPerPage", &SurveyQuestionnaireView::maxQuestionsPerPage)
        .Field("titleLabel", &SurveyQuestionnaireView::titleLabel)
        .Field("descriptionLabel", &SurveyQuestionnaireView::descriptionLabel)
        .Field("surveyMultipleOptionContainer", &SurveyQuestionnaireView::surveyMultipleOptionContainer)
        .Field("surveyMultipleOptionTemplate", &SurveyQuestionnaireView::surveyMultipleOptionTemplate)
        .Field("nextButtonInstantiator", &SurveyQuestionnaireView::nextButtonInstantiator)
        .Field("pageIndicatorLayout", &SurveyQuestionnaireView::pageIndicatorLayout)
        .Field("pageIndicatorTemplate", &SurveyQuestionnaireView::pageIndicatorTemplate)
        .Method("OnNextClicked", &SurveyQuestionnaireView::OnNextClicked)
        .Method("OnCloseClicked", &SurveyQuestionnaireView::OnCloseClicked);
}

Weak<SurveyButton> SurveyQuestionnaireView::NextButton() const
{
    return nextButton;
}

std::vector<Weak<SurveyMultiOptionsView>> SurveyQuestionnaireView::ShownRows() const
{
    std::vector<Weak<SurveyMultiOptionsView>> shown;
    std::ranges::copy_if(rows, std::back_inserter(shown),
                         [](const Weak<SurveyMultiOptionsView>& row) { return row && row->Owner()->IsActiveSelf(); });
    return shown;
}

// Rounds up: 9 questions at 4 a page give (9 + 3) / 4 = 3 pages, and an empty group gives 3 / 4 =
// 0. The floor of 1 keeps the division from failing on a setting of zero.
int SurveyQuestionnaireView::PagesOf(const SurveyGroupData& group) const
{
    const int perPage = std::max(maxQuestionsPerPage, 1);
    return (static_cast<int>(group.questions.size()) + perPage - 1) / perPage;
}

void SurveyQuestionnaireView::Initialize(std::vector<SurveyGroupData> groups, Weak<SurveyManager> manager,
                                         Ref<SurveyLocalizationData> texts)
{
    localizations = std::move(texts);
    nextButton = nextButtonInstantiator->GetInstance<SurveyButton>();
    nextButton->Initialize(localizations->GetNextButtonText(), Owner(), "OnNextClicked");
    SetNextClickable(false);

    if (const auto& settings = ui::UIProjectSettings::Get(); settings && settings->defaultFont)
    {
        titleLabel->SetFont(settings->defaultFont);
        descriptionLabel->SetFont(settings->defaultFont);
    }

    surveyManager = std::move(manager);
    answeredQuestions.clear();
    isPageCompleted = false;

    for (const SurveyGroupData& group : groups)
        totalPagesCount += PagesOf(group);
    // The page total and the dots are both ready before the fiber starts, since ShowPages reads
    // them.
    MakePageIndicators();
    fiber->Start(ShowPages(std::move(groups)));
}

void SurveyQuestionnaireView::MakePageIndicators()
{
    if (totalPagesCount <= 1)
        return;
    std::vector<Weak<SpriteStateHandler>> dots;
    const Weak<SceneObject> layout = pageIndicatorLayout->Owner();
    for (int i = 0; i < totalPagesCount; ++i)
    {
        const Weak<SpriteStateHandler> dot = Instantiate(pageIndicatorTemplate, layout);
        dot->Owner()->SetLayerRecursively(Owner()->Layer());
        dot->Owner()->SetName("PageDot" + std::to_string(i));
        dot->Owner()->SetActive(true);
        dot->SetState(false);
        dots.push_back(dot);
    }
    // Laid out before the sort, which compares the x positions of the dots.
    pageIndicatorLayout->Layout();
    std::ranges::stable_sort(dots, [](const Weak<SpriteStateHandler>& a, const Weak<SpriteStateHandler>& b) {
        return static_cast<int>(a->Owner()->Position().x - b->Owner()->Position().x) < 0;
    });
    pageIndicators = std::move(dots);
}

// The groups are taken by value because the routine outlives the call to Initialize; shuffling
// changes only this copy.
Routine SurveyQuestionnaireView::ShowPages(std::vector<SurveyGroupData> groups)
{
    currentPage = 0;
    for (SurveyGroupData& group : groups)
    {
        runtime::CollectionExtensions::Shuffle(group.questions);
        const int pages = PagesOf(group);
        int cursor = 0;
        for (int page = 0; page < pages; ++page)
        {
            for (const Weak<SurveyMultiOptionsView>& row : rows)
                row->Owner()->SetActive(false);
            // currentPage counts from 0 across all groups, so the finish text shows only on the
            // very last page, not at the end of each group.
            nextButton->SetLabelText(currentPage + 1 == totalPagesCount ? localizations->GetFinishButtonText()
                                                                        : localizations->GetNextButtonText());
            if (pageIndicators && currentPage < static_cast<int>(pageIndicators->size()))
                (*pageIndicators)[currentPage]->SetState(true);
            answeredQuestions.clear();
            SetNextClickable(false);
            isPageCompleted = false;
            titleLabel->SetText(group.header);
            descriptionLabel->SetText(group.subheader);

            // The last page of a group takes what is left: 9 questions at 4 a page, with the
            // cursor at 8, give min(4, 1) = 1.
            questionsPerPage = std::min(maxQuestionsPerPage, static_cast<int>(group.questions.size()) - cursor);
            for (int k = 0; k < questionsPerPage; ++k)
            {
                SurveyQuestionData& question = group.questions[cursor];
                // The id is unique within the group, so it can key answeredQuestions, which is
                // emptied for each page.
                question.id = cursor;
                if (k >= static_cast<int>(rows.size()))
                {
                    const Weak<SurveyMultiOptionsView> row =
                        Instantiate(surveyMultipleOptionTemplate, surveyMultipleOptionContainer);
                    row->Owner()->SetLayerRecursively(Owner()->Layer());
                    row->Owner()->SetName("Statement" + std::to_string(k));
                    rows.push_back(row);
                }
                ++cursor;
                const Weak<SurveyMultiOptionsView>& row = rows[k];
                row->Owner()->SetActive(true);
                row->Initialize(question, localizations,
                                [this](const SurveyQuestionData& answered, const std::string& answer) {
                                    OnChoice(answered, answer);
                                });
            }
            // The container's layout, if it has one, stacks the statements that show.
            if (const auto layout = surveyMultipleOptionContainer->GetComponent<ui::UILayout>())
                layout->Layout();

            // OnNextClicked ends this wait. currentPage goes up only afterwards, so that handler
            // still sees the page it reports.
            while (!isPageCompleted)
                co_yield NextFrame;
            ++currentPage;
        }
    }
    Close(1);
}

void SurveyQuestionnaireView::OnChoice(const SurveyQuestionData& question, const std::string& answer)
{
    // A changed pick replaces the earlier one under the same id, so the count grows only with
    // newly answered statements: 4 of 4 enables Next, and a further change leaves it enabled.
    answeredQuestions[question.id] = {question.question, answer};
    SetNextClickable(static_cast<int>(answeredQuestions.size()) == questionsPerPage);
}

void SurveyQuestionnaireView::SetNextClickable(bool clickable)
{
    nextButton->SetActiveButtonState(clickable);
    nextButton->SetActiveVisiualsState(clickable);
}

void SurveyQuestionnaireView::OnNextClicked()
{
    // A second click before the fiber has moved on would send the same page twice.
    if (isPageCompleted)
        return;
    SetNextClickable(false);
    isPageCompleted = true;
    std::vector<std::pair<std::string, std::string>> answers;
    // The map is ordered by id, so the answers go out in the order shown.
    for (const auto& [id, pair] : answeredQuestions)
        answers.push_back(pair);
    // The page number sent counts from 1. With the manager gone the page still completes, but
    // nothing is sent.
    if (const Ref<SurveyManager> manager = surveyManager.Lock())
        manager->SendPageAnswers(currentPage + 1, std::move(answers));
}

void SurveyQuestionnaireView::OnCloseClicked()
{
    // Stopped first so that the routine cannot go on to another page; picks on the unfinished page
    // are not sent.
    fiber->Terminate();
    Close(0);
}

} // namespace fizzmere::liveops::surveys
