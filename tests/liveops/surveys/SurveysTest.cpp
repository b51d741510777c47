/*
 * Plays surveys in a booted game, from the backend's feature list to the analytics reports and the
 * reward. A typical test calls Offer, which delivers and activates the surveys, then RunPopups,
 * which starts the popup routine, and then taps its way through the intro and the questionnaire.
 * That order is needed, because the taps and lookups work on views that the running routine has
 * put into the scene. RunEnded waits for the routine to finish, after which Active, Reports and
 * the coin balance show what the survey left behind. The last two tests work without a popup run
 * and check the handler's upgrade steps and the manager's constructor.
 */
#include "analytics/client/IAnalytics.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/surveys/SurveyButton.h"
#include "liveops/surveys/SurveyIntroView.h"
#include "liveops/surveys/SurveyManager.h"
#include "liveops/surveys/SurveyMultiOptionsView.h"
#include "liveops/surveys/SurveyNormalFeatureTypeHandler.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "map/popups/MapPopupManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/SurveyRewardView.h"
#include "tests/liveops/features/FeatureListAnswer.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/OnePopupAlone.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/SceneSearch.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIGridLayout.h"

#include <fmt/format.h>

namespace fizzmere::liveops::surveys {
namespace {

using drive::FindActive;
using testing::ElementsAre;
using testing::IsEmpty;

/// A reported page: its number and its answers' JSON.
struct Report
{
    int page;
    std::string answers;

    bool operator==(const Report&) const = default;
    // GoogleTest prints a report through this operator when a comparison fails; without it the
    // message would show raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Report& report)
    {
        return out << report.page << " " << report.answers;
    }
};

class SurveysTest : public BootedGameTest
{
protected:
    // One fixed server time for the whole fixture. Survey() lets its features start 60 seconds
    // earlier, so they are already due when Offer delivers them.
    static constexpr int Now = 1768478400;

    void SetUp() override
    {
        // The boot comes first, since the lookups below ask for managers and services that it sets
        // up.
        BootGame();
        manager = FeatureManager::Instance();
        surveys = foundation::ManagerRepository::Get<SurveyManager>();
        handler = surveys->GetHandler<SurveyNormalFeatureTypeHandler>();
        events = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
        manager->ServerTimeUpdated(Now);
    }

    /// As the stand-in backend offers it: groups of 6 and 3 statements, a free "Maybe" in the second, 100 coins.
    static Ref<JsonMap> SampleMeta()
    {
        // Writes a JSON array with one question for each text. The standard answers stand at the
        // indexes 0 to 2, and "Maybe" follows at 3 when asked for. Doubled braces are fmt's way to
        // print a single one. The separator depends on whether the list is still empty, so the
        // first entry gets no comma in front.
        const auto statements = [](std::initializer_list<const char*> texts, bool maybe = false) {
            std::string list;
            for (const char* text : texts)
                list += fmt::format(R"({}{{"Question": "{}", "Answers": [{{"Answer": "Disagree"}},
                                    {{"Answer": "Neither agree nor disagree"}}, {{"Answer": "Agree"}}{}]}})",
                                    list.empty() ? "" : ",", text, maybe ? R"(, {"Answer": "Maybe"})" : "");
            return "[" + list + "]";
        };
        // The arrays go in as arguments, which fmt does not scan again, so their single braces
        // survive. With 6 and 3 statements the sample makes three pages.
        return ParseJsonMap(fmt::format(
            R"({{"Name": "fizzmere-first-survey",
                "Intro": {{"Text": "Would you tell us what you think of Fizzmere?",
                           "Buttons": [{{"Label": "Sure!", "Action": "continue"}}, {{"Label": "Not now", "Action": "cancel"}}]}},
                "Groups": [{{"Header": "The levels", "Subheader": "How do you feel about these?", "Questions": {}}},
                           {{"Header": "The cats", "Subheader": "And about these?", "Questions": {}}}],
                "Reward": {{"Text": "Thank you!", "Items": [{{"Type": "Coin", "Amount": 100}}]}}}})",
            statements({"L1", "L2", "L3", "L4", "L5", "L6"}), statements({"C1", "C2", "C3"}, true)));
    }

    // The default version equals the one that the handler reports as its own, so the metadata
    // needs no upgrade step.
    static Ref<FeatureData> Survey(std::string id, Ref<JsonMap> meta, int metaVersion = 3)
    {
        auto feature = New<FeatureData>();
        feature->id = std::move(id);
        feature->type = "survey-normal";
        feature->startUnixTime = Now - 60;
        feature->metaData = std::move(meta);
        feature->metaVersion = metaVersion;
        return feature;
    }

    /// The backend's list, then the fade to black at which surveys are activated.
    void Offer(std::vector<Ref<FeatureData>> available)
    {
        ReceiveFeatureList(*manager, handler, std::move(available));
        handler->FadeToBlack();
    }

    std::vector<std::string> Active()
    {
        std::vector<std::string> ids;
        // Keeps the manager's order, which tests rely on when they expect "first" before "second".
        for (const auto& instance : manager->GetActivatedFeatures(handler))
            ids.push_back(instance->Id());
        return ids;
    }

    /// Starts a popup run; false once it has ended without showing anything.
    bool RunPopups()
    {
        // The fiber is kept in a member because the popup has to outlive this call: the test taps
        // through it and RunEnded watches it finish. A fiber that still runs once the views have
        // settled is waiting for the player, which is why that counts as something being shown.
        run = New<Fiber>(Built<map::IMapPopupManager>()->Run(New<OnePopupAlone>("SurveyNormalPopup"), false, -1));
        SettleViews();
        return !run->IsTerminated();
    }

    bool RunEnded()
    {
        return StepUntil([&] { return run->IsTerminated(); });
    }

    // Gives null when no such view is in the scene, so callers use it both to reach the view and
    // to check that it is there.
    static Ref<SurveyIntroView> Intro() { return Scene::FindComponent<SurveyIntroView>().Lock(); }
    static Ref<SurveyQuestionnaireView> Questionnaire()
    {
        return Scene::FindComponent<SurveyQuestionnaireView>().Lock();
    }

    /// Goes on from the intro, and waits until the questionnaire has slid in.
    static Ref<SurveyQuestionnaireView> GoOn(std::string_view button)
    {
        Tap(button);
        EXPECT_TRUE(StepUntil([] { return Questionnaire() != nullptr; }));
        SettleViews();
        // The dialog waits a moment before it slides, which the settling does not see.
        const auto dialog = [] { return drive::FindActive("SurveyQuestionnaireView/Dialog").at(0)->Position(); };
        // Samples the dialog's position every five frames. std::exchange stores the present
        // position in `before` and returns the former one, so the wait ends as soon as two samples
        // in a row are equal. Tapping while the dialog still slides could miss the buttons.
        Vector3 before = dialog();
        EXPECT_TRUE(StepUntil([&] {
            Step(5);
            return std::exchange(before, dialog()) == before;
        }));
        return Questionnaire();
    }

    /// Picks the answer at `answer` for every statement on the page, through the real taps.
    static void AnswerAll(int answer)
    {
        // `answer` is an index from 0: on the sample, AnswerAll(2) picks "Agree". Each row on the
        // page needs a button at that index, and the questionnaire has to be in the scene.
        for (const Weak<SurveyMultiOptionsView>& row : Questionnaire()->ShownRows())
            Tap(row->Owner()->Name() + "/SurveyButton" + std::to_string(answer));
    }

    // Counts matches that do not overlap, as the search goes on behind the last one. `part` must
    // not be empty, since an empty match would not move the search forward.
    static std::size_t Count(const std::string& text, std::string_view part)
    {
        std::size_t count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    // Keeps the order in which the events were logged, so back() is the latest page. Page 0 is the
    // intro, and the questionnaire's pages follow from 1. The answers are the JSON text as logged,
    // so comparisons with it are sensitive to the order of its keys.
    std::vector<Report> Reports() const
    {
        std::vector<Report> reports;
        for (const analytics::LoggedEvent& event : events->events)
            if (event.name == "surveyResults")
                reports.push_back({event.Get("surveyPage").Get<int>(), event.Get("surveyAnswers").ToString()});
        return reports;
    }

    Ref<FeatureManager> manager;
    Ref<SurveyManager> surveys;
    Ref<SurveyNormalFeatureTypeHandler> handler;
    Ref<RecordingAnalytics> events;
    Ref<Fiber> run;
};

TEST_F(SurveysTest, AFinishedSurveyReportsEveryPagePaysItsRewardOnceAndEnds)
{
    Offer({Survey("survey-1", SampleMeta())});
    ASSERT_THAT(Active(), ElementsAre("survey-1"));
    const int coins = player_state::InventoryManager::Instance()->Coins();
    std::vector<std::string> tags;
    // A change without a cause is noted as an empty tag. A single "Survey" at the end therefore
    // means that the inventory changed exactly once, by the reward.
    [[maybe_unused]] const EventToken token = player_state::InventoryManager::Instance()->InventoryChanged.Subscribe(
        [&tags](const player_state::ItemChangeInfo& change) { tags.push_back(change.productOrCause.value_or("")); });

    ASSERT_TRUE(RunPopups());
    ASSERT_TRUE(Intro());
    SaveScreenshot("survey-intro");
    const Ref<SurveyQuestionnaireView> questionnaire = GoOn("SurveyIntroView/0_Sure!");
    ASSERT_TRUE(questionnaire);
    // Groups do not share a page: the 6 statements of the first group split into 4 and 2, and the
    // 3 of the second get a page of their own.
    EXPECT_EQ(questionnaire->TotalPagesCount(), 3);
    ASSERT_TRUE(questionnaire->PageIndicators());
    EXPECT_EQ(questionnaire->PageIndicators()->size(), 3u);
    std::vector<int> statements;
    std::vector<std::string> captions;
    // On each page Next must be blocked before the answers and free after them. The two frames
    // after the tap let the questionnaire turn the page before the next round checks its number.
    for (int page = 0; page < 3; ++page)
    {
        SCOPED_TRACE(page);
        ASSERT_EQ(questionnaire->CurrentPage(), page);
        statements.push_back(static_cast<int>(questionnaire->ShownRows().size()));
        captions.push_back(questionnaire->NextButton()->LabelText());
        EXPECT_FALSE(questionnaire->NextButton()->IsClickable());
        AnswerAll(2);
        ASSERT_TRUE(questionnaire->NextButton()->IsClickable());
        Tap("SurveyQuestionnaireView/Next");
        Step(2);
    }
    EXPECT_THAT(statements, ElementsAre(4, 2, 3));
    EXPECT_THAT(captions, ElementsAre("Next", "Next", "Finish"));

    ASSERT_TRUE(StepUntil([] { return Scene::FindComponent<popups::SurveyRewardView>() != nullptr; }));
    SettleViews();
    Tap("SurveyRewardView/Claim");
    ASSERT_TRUE(RunEnded());
    EXPECT_EQ(player_state::InventoryManager::Instance()->Coins(), coins + 100);
    EXPECT_THAT(tags, ElementsAre("Survey"));

    const std::vector<Report> reports = Reports();
    // The intro and three pages make four reports. The reported number is one more than
    // CurrentPage, which counts from 0, because the intro takes number 0.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0],
              (Report{0, R"([{"question":"Would you tell us what you think of Fizzmere?","answer":"Sure!"}])"}));
    for (int page = 1; page <= 3; ++page)
    {
        EXPECT_EQ(reports[page].page, page);
        EXPECT_THAT(reports[page].answers, testing::HasSubstr(R"("answer":"Agree")"));
    }
    EXPECT_EQ(events->Last("surveyResults").Get("surveyId").ToString(), "survey-1");
    EXPECT_EQ(events->Last("surveyResults").Get("surveyName").ToString(), "fizzmere-first-survey");

    EXPECT_THAT(Active(), IsEmpty());
    EXPECT_FALSE(surveys->CurrentSurvey());
    // The backend may go on listing a survey that the player has finished. The same id must not
    // become active again, and a popup run then has nothing to show.
    Offer({Survey("survey-1", SampleMeta())});
    EXPECT_THAT(Active(), IsEmpty()) << "a survey runs once";
    EXPECT_FALSE(RunPopups());
}

TEST_F(SurveysTest, NextWaitsForEveryStatementAndReportsTheLastAnswerToEach)
{
    Offer({Survey("survey-1", SampleMeta())});
    ASSERT_TRUE(RunPopups());
    const Ref<SurveyQuestionnaireView> questionnaire = GoOn("SurveyIntroView/0_Sure!");
    const std::vector<Weak<SurveyMultiOptionsView>> rows = questionnaire->ShownRows();
    ASSERT_EQ(rows.size(), 4u);
    // Answers three of the four statements, so that one missing answer is what keeps Next blocked.
    for (int i = 0; i < 3; ++i)
        Tap(rows[i]->Owner()->Name() + "/SurveyButton0");
    EXPECT_FALSE(questionnaire->NextButton()->IsClickable());
    Tap(rows[0]->Owner()->Name() + "/SurveyButton1");
    EXPECT_FALSE(questionnaire->NextButton()->IsClickable()) << "a changed answer is still one answer";
    Tap("SurveyQuestionnaireView/Next");
    Step(2);
    EXPECT_EQ(questionnaire->CurrentPage(), 0) << "Next is not clickable yet";

    // Read while the first page is still on show, because the rows belong to the page and Next
    // replaces it.
    const std::string first = rows[0]->Question().question;
    Tap(rows[3]->Owner()->Name() + "/SurveyButton0");
    ASSERT_TRUE(questionnaire->NextButton()->IsClickable());
    Tap("SurveyQuestionnaireView/Next");
    Step(2);
    EXPECT_EQ(questionnaire->CurrentPage(), 1);
    const Report page1 = Reports().back();
    EXPECT_EQ(page1.page, 1);
    EXPECT_THAT(page1.answers,
                testing::HasSubstr(R"({"question":")" + first + R"(","answer":"Neither agree nor disagree"})"));
    // Five taps picked an answer, yet four statements are reported: the second pick on row 0
    // replaced "Disagree" with "Neither agree nor disagree" and did not add an entry.
    EXPECT_EQ(Count(page1.answers, R"("question":)"), 4u);

    // Closing on the second page reports nothing more, gives nothing, and ends the survey.
    const int coins = player_state::InventoryManager::Instance()->Coins();
    Tap("SurveyQuestionnaireView/Close");
    ASSERT_TRUE(RunEnded());
    // These are the intro and page 1. The page that was open at the close is not reported.
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_FALSE(Scene::FindComponent<popups::SurveyRewardView>());
    EXPECT_EQ(player_state::InventoryManager::Instance()->Coins(), coins);
    EXPECT_THAT(Active(), IsEmpty());
}

TEST_F(SurveysTest, DecliningTheIntroReportsItsLabelAndEndsTheSurvey)
{
    struct Case
    {
        std::string_view tap;
        std::string_view answer;
    };
    int survey = 0;
    // A button is named by its index in the metadata and its label, and it reports that label. The
    // close button has no label of its own and reports "Cancel".
    for (const Case& test : {Case{"SurveyIntroView/1_Not now", "Not now"}, {"SurveyIntroView/Close", "Cancel"}})
    {
        SCOPED_TRACE(test.answer);
        // An ended survey does not run again, so each round needs a new id.
        const std::string id = "survey-" + std::to_string(++survey);
        Offer({Survey(id, SampleMeta())});
        ASSERT_TRUE(RunPopups());
        Tap(test.tap);
        ASSERT_TRUE(RunEnded());
        EXPECT_FALSE(Questionnaire());
        EXPECT_EQ(Reports().back(),
                  (Report{0, R"([{"question":"Would you tell us what you think of Fizzmere?","answer":")" +
                                 std::string(test.answer) + R"("}])"}));
        EXPECT_THAT(Active(), IsEmpty());
    }
    EXPECT_EQ(Reports().size(), 2u);
}

// The backend's metadata is not trusted: a missing list reads as empty, and a survey without an intro ends unshown.
TEST_F(SurveysTest, WithoutAnIntroNothingShowsAndTheSurveyEnds)
{
    const Ref<JsonMap> meta = SampleMeta();
    meta->Remove("Intro");
    Offer({Survey("no-intro", meta)});
    ASSERT_THAT(Active(), ElementsAre("no-intro"));
    // The first run shows nothing but ends the survey all the same, so the second run has none
    // left to look at.
    EXPECT_FALSE(RunPopups());
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_THAT(Active(), IsEmpty());
    EXPECT_FALSE(RunPopups());
}

TEST_F(SurveysTest, AnIntroWithoutButtonsCanStillBeClosed)
{
    const Ref<JsonMap> meta = SampleMeta();
    meta->GetMap("Intro")->Remove("Buttons");
    Offer({Survey("no-buttons", meta)});
    ASSERT_TRUE(RunPopups());
    // Without a list of buttons neither slot is filled, and the close button is the way out that
    // remains.
    EXPECT_TRUE(FindActive("SurveyIntroView/Buttons/Positive").empty());
    EXPECT_TRUE(FindActive("SurveyIntroView/Buttons/Negative").empty());
    Tap("SurveyIntroView/Close");
    ASSERT_TRUE(RunEnded());
    EXPECT_EQ(Reports().back().answers,
              R"([{"question":"Would you tell us what you think of Fizzmere?","answer":"Cancel"}])");
    EXPECT_THAT(Active(), IsEmpty());
}

TEST_F(SurveysTest, ASurveyWhoseFirstGroupHasNoQuestionStaysUnshown)
{
    // One survey has a group without questions, the other has no groups at all. Both have an
    // intro, so the missing questions alone keep them from showing.
    Offer({Survey("empty", ParseJsonMap(R"({"Name": "empty", "Intro": {"Text": "Hi"}, "Groups": [{"Header": "x"}]})")),
           Survey("no-groups", ParseJsonMap(R"({"Name": "none", "Intro": {"Text": "Hi"}})"))});
    ASSERT_THAT(Active(), ElementsAre("empty", "no-groups"));
    for (int run = 0; run < 2; ++run)
        EXPECT_FALSE(RunPopups());
    EXPECT_THAT(Reports(), IsEmpty());
    // Unlike a survey without an intro, these two stay active. A run that shows nothing does not
    // move on to the next survey either, so the first one is still current after two runs.
    EXPECT_THAT(Active(), ElementsAre("empty", "no-groups"));
    ASSERT_TRUE(surveys->CurrentSurvey());
    EXPECT_EQ(surveys->CurrentSurvey()->Id(), "empty");
}

TEST_F(SurveysTest, GroupsAndStatementsWithoutTheirListsArePassedOverOrShownEmpty)
{
    Offer({Survey("gaps", ParseJsonMap(R"({"Name": "gaps",
        "Intro": {"Text": "Hi", "Buttons": [{"Label": "Go", "Action": "continue"}]},
        "Groups": [{"Header": "One", "Questions": [{"Question": "Fine?", "Answers": [{"Answer": "Agree"}]}]},
                   {"Header": "Nothing"},
                   {"Header": "Three", "Questions": [{"Question": "No answers"}]}]})"))});
    ASSERT_TRUE(RunPopups());
    const Ref<SurveyQuestionnaireView> questionnaire = GoOn("SurveyIntroView/0_Go");
    ASSERT_TRUE(questionnaire);
    // Three groups give two pages, because the group without questions is passed over. The next
    // page after "One" is therefore "Three".
    EXPECT_EQ(questionnaire->TotalPagesCount(), 2);
    AnswerAll(0);
    Tap("SurveyQuestionnaireView/Next");
    Step(2);
    ASSERT_EQ(questionnaire->CurrentPage(), 1);
    EXPECT_EQ(FindActive("SurveyQuestionnaireView/Header").at(0)->GetComponent<ui::UILabel>()->Text(), "Three");
    ASSERT_EQ(questionnaire->ShownRows().size(), 1u);
    // A statement without answers still gets its row, but a row without buttons can't be answered.
    // Next stays blocked on this page, and closing is what ends the survey.
    EXPECT_TRUE(FindActive("SurveyQuestionnaireView/Statement0/SurveyButton0").empty());
    EXPECT_FALSE(questionnaire->NextButton()->IsClickable());
    Tap("SurveyQuestionnaireView/Close");
    ASSERT_TRUE(RunEnded());
    EXPECT_THAT(Active(), IsEmpty());
}

TEST_F(SurveysTest, TwoSurveysRunOneAfterTheOtherAndTheIntroKeepsOneButtonOfEachKind)
{
    // Two buttons share the action "continue", and the third has an action other than "continue"
    // or "cancel". The intro has one slot for going on and one for the rest, so two of the three
    // can stay.
    const Ref<JsonMap> second = ParseJsonMap(R"({"Name": "second",
        "Intro": {"Text": "Again?", "Buttons": [{"Label": "Yes", "Action": "continue"},
                                                {"Label": "Gladly", "Action": "continue"},
                                                {"Label": "No", "Action": "later"}]},
        "Groups": [{"Questions": [{"Question": "Q", "Answers": [{"Answer": "Agree"}]}]}]})");
    Offer({Survey("first", SampleMeta()), Survey("second", second)});
    ASSERT_THAT(Active(), ElementsAre("first", "second"));

    ASSERT_TRUE(RunPopups());
    EXPECT_EQ(surveys->CurrentSurvey()->Id(), "first");
    Tap("SurveyIntroView/1_Not now");
    ASSERT_TRUE(RunEnded());
    // Declining the first survey ends it, which makes the second one current for the next popup
    // run.
    EXPECT_THAT(Active(), ElementsAre("second"));

    ASSERT_TRUE(RunPopups());
    const Ref<SurveyIntroView> intro = Intro();
    // The grid counts the three buttons that the metadata lists, not the two that are kept. The
    // names keep the listed index as well, hence 1_Gladly and 2_No.
    EXPECT_EQ(intro->Owner()->GetComponentInChildren<ui::UIGridLayout>()->numColums, 3);
    EXPECT_TRUE(FindActive("SurveyIntroView/0_Yes").empty()) << "the later continue takes the slot over";
    ASSERT_EQ(FindActive("SurveyIntroView/1_Gladly").size(), 1u);
    ASSERT_EQ(FindActive("SurveyIntroView/2_No").size(), 1u);
    EXPECT_EQ(FindActive("SurveyIntroView/1_Gladly").at(0)->GetComponentInChildren<ui::UILabel>()->Text(), "Gladly");
    Tap("SurveyIntroView/2_No");
    ASSERT_TRUE(RunEnded());
    EXPECT_EQ(Reports().back(), (Report{0, R"([{"question":"Again?","answer":"No"}])"}));
    EXPECT_EQ(events->Last("surveyResults").Get("surveyName").ToString(), "second");
    EXPECT_THAT(Active(), IsEmpty());
}

/// A player whose phone speaks German.
class GermanSurveysTest : public SurveysTest
{
protected:
    void SetUp() override
    {
        // Has to be set before the base class boots the game, so that the texts are German from
        // the start.
        Settings::Set("LOCALE", "de_DE");
        SurveysTest::SetUp();
    }
};

TEST_F(GermanSurveysTest, StandardAnswersShowAndReportInThePlayersLanguageAndFreeOnesAsTheyAre)
{
    Offer({Survey("one-page", ParseJsonMap(R"({"Name": "de",
        "Intro": {"Text": "Hallo", "Buttons": [{"Label": "Los", "Action": "continue"}]},
        "Groups": [{"Questions": [{"Question": "Eins", "Answers": [{"Answer": "Agree"}]},
                                  {"Question": "Zwei", "Answers": [{"Answer": "Agree"}, {"Answer": "Maybe"}]}]}]})"))});
    ASSERT_TRUE(RunPopups());
    const Ref<SurveyQuestionnaireView> questionnaire = GoOn("SurveyIntroView/0_Los");
    EXPECT_FALSE(questionnaire->PageIndicators()) << "one page has no dots";
    EXPECT_EQ(questionnaire->NextButton()->LabelText(), "Fertig");
    for (const Weak<SurveyMultiOptionsView>& row : questionnaire->ShownRows())
    {
        // Both statements offer "Agree", a standard answer that is shown translated. The second is
        // answered with "Maybe", which has no translation and appears as the backend wrote it.
        const bool second = row->Question().question == "Zwei";
        ASSERT_EQ(row->Buttons().at(0)->LabelText(), "Stimme zu");
        if (second)
            EXPECT_EQ(row->Buttons().at(1)->LabelText(), "Maybe");
        Tap(row->Owner()->Name() + (second ? "/SurveyButton1" : "/SurveyButton0"));
    }
    Tap("SurveyQuestionnaireView/Next");
    Step(2);
    const Report page = Reports().back();
    EXPECT_EQ(page.page, 1);
    // The report carries the text that the player saw, so "Agree" arrives as "Stimme zu". Whoever
    // evaluates the answers gets them in the language of the player.
    EXPECT_THAT(page.answers, testing::HasSubstr(R"({"question":"Eins","answer":"Stimme zu"})"));
    EXPECT_THAT(page.answers, testing::HasSubstr(R"({"question":"Zwei","answer":"Maybe"})"));
}

TEST(SurveyNormalFeatureTypeHandler, KeepsTheFirstLayoutsAndRefusesOtherSteps)
{
    // Needs no booted game: the calls below do not use the constructor's argument, so null will
    // do.
    const auto handler = New<SurveyNormalFeatureTypeHandler>(nullptr);
    const Ref<JsonMap> meta = JsonMap::Of({{"Name", "kept"}});
    EXPECT_EQ(handler->UpgradeMetaData(meta, 0, 1), meta);
    EXPECT_EQ(handler->UpgradeMetaData(meta, 1, 2), meta);
    // Refused are the step into the present version, a jump over a version and a step beyond the
    // present one. Just 0 to 1 and 1 to 2 give the metadata back unchanged.
    for (const auto& [from, to] : {std::pair{2, 3}, {0, 2}, {3, 4}})
        EXPECT_THROW(handler->UpgradeMetaData(meta, from, to), Error) << from << " to " << to;
    EXPECT_EQ(handler->MetaDataVersion(), 3);
    EXPECT_TRUE(handler->AllowMultipleFeatureInstances());
}

TEST_F(SurveysTest, TheManagerNamesAMissingArgument)
{
    const auto popups = Built<map::IMapPopupManager>();
    const auto analytics = Built<analytics::IAnalytics>();
    const auto provider = surveys->Provider();
    // Expects an Error whose message contains the parameter's name. If `make` returns normally,
    // the failure is recorded by hand; an exception of another type leaves the lambda and fails
    // the test as well.
    const auto check = [](const std::function<void()>& make, std::string_view name) {
        try
        {
            make();
            ADD_FAILURE() << name;
        }
        catch (const Error& error)
        {
            EXPECT_THAT(error.Message(), testing::HasSubstr(name));
        }
    };
    check([&] { (void)New<SurveyManager>(nullptr, popups, provider, analytics); }, "featureManager");
    check([&] { (void)New<SurveyManager>(manager, nullptr, provider, analytics); }, "mapPopupManager");
    check([&] { (void)New<SurveyManager>(manager, popups, nullptr, analytics); }, "provider");
}

} // namespace
} // namespace fizzmere::liveops::surveys
