#pragma once

#include "foundation/fibers/Fiber.h"
#include "liveops/surveys/SurveyMetaData.h"
#include "ui/views/UIView.h"

#include <map>
#include <optional>
#include <utility>

namespace fizzmere::ui {
class UIFlowLayout;
class UIInstantiator;
class UILabel;
class UILayout;
} // namespace fizzmere::ui

namespace fizzmere::liveops::surveys {

class SpriteStateHandler;
class SurveyButton;
class SurveyLocalizationData;
class SurveyManager;
class SurveyMultiOptionsView;

/// The survey's statements, a few to a page, group after group, with no way back. Next is clickable once every
/// statement of the page has an answer; it reports the page. Closes with 1 after the last page, 0 by its close button.
class SurveyQuestionnaireView : public ui::UIView
{
public:
    void Initialize(std::vector<SurveyGroupData> groups, Weak<SurveyManager> manager,
                    Ref<SurveyLocalizationData> texts);

    void OnNextClicked();
    void OnCloseClicked();

    int CurrentPage() const { return currentPage; }
    int TotalPagesCount() const { return totalPagesCount; }
    Weak<SurveyButton> NextButton() const;
    /// The rows of the current page, in their order.
    std::vector<Weak<SurveyMultiOptionsView>> ShownRows() const;
    const std::optional<std::vector<Weak<SpriteStateHandler>>>& PageIndicators() const { return pageIndicators; }

    static void Describe(TypeBuilder<SurveyQuestionnaireView>& type);

private:
    void ViewWillDisappear() override { fiber->Terminate(); }
    void OnDestroyed() override { fiber->Terminate(); }

    int PagesOf(const SurveyGroupData& group) const;
    void MakePageIndicators();
    Routine ShowPages(std::vector<SurveyGroupData> groups);
    void OnChoice(const SurveyQuestionData& question, const std::string& answer);
    void SetNextClickable(bool clickable);

    int maxQuestionsPerPage = 4;
    Weak<ui::UILabel> titleLabel;
    Weak<ui::UILabel> descriptionLabel;
    Weak<SceneObject> surveyMultipleOptionContainer;
    Weak<SurveyMultiOptionsView> surveyMultipleOptionTemplate;
    Weak<ui::UIInstantiator> nextButtonInstantiator;
    Weak<ui::UIFlowLayout> pageIndicatorLayout;
    Weak<SpriteStateHandler> pageIndicatorTemplate;

    Weak<SurveyButton> nextButton;
    bool isPageCompleted = false;
    int questionsPerPage = 0;
    std::map<int, std::pair<std::string, std::string>> answeredQuestions;
    std::optional<std::vector<Weak<SpriteStateHandler>>> pageIndicators;
    std::vector<Weak<SurveyMultiOptionsView>> rows;
    Ref<Fiber> fiber = New<Fiber>();
    int currentPage = 0;
    Weak<SurveyManager> surveyManager;
    Ref<SurveyLocalizationData> localizations;
    int totalPagesCount = 0;
};

} // namespace fizzmere::liveops::surveys
