#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::board_view {
class CollectGoalPreview;
}

namespace fizzmere::popups {

/// Shows a level's goals for a few seconds, or until a tap. It is shown with the session, and closes with a Result.
class LevelObjectiveView : public ui::UIView
{
public:
    enum class Result
    {
        FreebieBought,
        FreebieFromAd,
        NoFreebieObtained,
    };

    static void Describe(TypeBuilder<LevelObjectiveView>& type);

private:
    void ViewWillAppear() override;
    void Update() override;
    void DismissClicked() { secondsLeft = 0; }

    Weak<board_view::CollectGoalPreview> collectGoalPreview;
    float secondsLeft = 0;
};

} // namespace fizzmere::popups
