/*
 * Fits a booster bar handed in by the caller into a frame of this screen, and forwards taps on the
 * pause button to a callback. Initialize only stores the bar and the callback; Enable does the
 * placing, so it has an effect only after Initialize has supplied a bar.
 */
#include "popups/level/GameViewLayout.h"

#include "board/boosters/BoosterBar.h"
#include "board/session/LevelSession.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "level/data/MainLevelDatabase.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::popups {

void GameViewLayout::Describe(TypeBuilder<GameViewLayout>& type)
{
    type.Name("GameViewLayout")
        .Base<Component>()
        .Field("boosterBarReference", &GameViewLayout::boosterBarReference)
        .Field("pauseButton", &GameViewLayout::pauseButton)
        .Field("boardSizeReference", &GameViewLayout::boardSizeReference)
        .Method("PauseButtonClicked", &GameViewLayout::PauseButtonClicked);
}

void GameViewLayout::Initialize(const board::LevelSession& session, Weak<board::BoosterBar> bar,
                                std::function<void()> onPause)
{
    const level::LevelProxy& level = session.Level();
    // Index 0 alone is not enough: the first level of any other collection keeps its pause button.
    const bool isFirstMainLevel = As<level::MainLevelDatabase>(level.LevelCollection()) && level.Index() == 0;
    if (pauseButton)
        pauseButton->SetActive(!isFirstMainLevel);
    pauseButtonClicked = std::move(onPause);
    boosterBar = std::move(bar);
}

void GameViewLayout::Enable()
{
    if (!boosterBar || !boosterBarReference)
        return;
    const Weak<SceneObject> bar = boosterBar->Owner();
    bar->SetParent(boosterBarReference->Owner());
    // The position is relative to the parent, so this reset has to follow the change of parent.
    bar->SetLocalPosition({});
    if (const auto element = bar->GetComponent<ui::UIElement>())
        element->SetSizeAndDoLayout(boosterBarReference->Size());
}

void GameViewLayout::PauseButtonClicked()
{
    if (pauseButtonClicked)
        pauseButtonClicked();
}

} // namespace fizzmere::popups
