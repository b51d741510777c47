/*
 * Turns a level index into what a map dot shows. Setting the index on a main-map dot runs the
 * virtual UpdateUI, which looks the level up afresh and switches scene objects on or off to match;
 * the dots keep no copy of the level's progress, so progress made later shows only after another
 * UpdateUI. A star row does no lookup itself: it is handed its counts and redraws from them.
 */
#include "map/elements/MapDot.h"

#include "content/instantiator/SerializeProperty.h"
#include "core/types/TypeBuilder.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "level/data/LevelDatabaseCollection.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::map {

void MapDotBase::Describe(TypeBuilder<MapDotBase>& type)
{
    // The accessors are virtual, so writing this property on a main-map dot also redraws it.
    type.Name("MapDotBase")
        .Base<Component>()
        .Property("LevelId", &MapDotBase::LevelId, &MapDotBase::SetLevelId, content::SerializeProperty{});
}

void MapDotBase::ShowLevelState(const level::LevelProxy& level, const Weak<ui::UILabel>& number,
                                const Weak<SceneObject>& enabledRoot, const Weak<SceneObject>& disabledRoot,
                                const Weak<SceneObject>& completedRoot) const
{
    const bool completed = IsCompleted();
    const bool unlocked = IsUnlocked();
    // The label and each root are optional. An invalid level falls back to the index counted from
    // one, so index 4 reads "5".
    if (number)
    {
        number->SetText(level.IsValid() ? level.DisplayName() : std::to_string(LevelId() + 1));
        number->Owner()->SetActive(!completed);
    }
    // The roots exclude one another as long as a completed level also counts as unlocked, because
    // the disabled root looks at the lock alone.
    if (enabledRoot)
        enabledRoot->SetActive(unlocked && !completed);
    if (completedRoot)
        completedRoot->SetActive(completed);
    if (disabledRoot)
        disabledRoot->SetActive(!unlocked);
}

void MapDot::SetLevelId(int value)
{
    dotIndex = value;
    UpdateUI();
}

level::LevelProxy MapDot::Level() const
{
    // LevelContext is virtual, so a derived dot can take its levels from another database and keep
    // this lookup.
    const Ref<level::ILevelDatabase> database = LevelContext();
    return database ? database->GetLevel(dotIndex) : level::LevelProxy::Invalid;
}

Ref<level::ILevelDatabase> MapDot::LevelContext() const
{
    const auto databases = level::LevelDatabaseCollection::Instance();
    return databases ? databases->GetLevelDatabase<level::LevelDatabase>(MapIdentifier::Main) : nullptr;
}

void MapDotStars::Describe(TypeBuilder<MapDotStars>& type)
{
    type.Name("MapDotStars")
        .Base<Component>()
        .Field("stars", &MapDotStars::stars)
        .Field("normalSpriteName", &MapDotStars::normalSpriteName)
        .Field("hardSpriteName", &MapDotStars::hardSpriteName)
        .Field("maxVisibleStars", &MapDotStars::maxVisibleStars);
}

void MapDotStars::SetStars(int count, int hardCount)
{
    numStars = count;
    numHardStars = hardCount;
    UpdateState();
}

void MapDotStars::SetMaxVisibleStars(int value)
{
    maxVisibleStars = value;
    UpdateState();
}

void MapDotStars::UpdateState() const
{
    // With 3 stars, 1 of them hard, and a limit of 2, star 0 shows the hard sprite, star 1 the
    // normal one, and star 2 is hidden. A count above the size of the row just lights the whole
    // row.
    const int shown = maxVisibleStars < 0 ? numStars : std::min(numStars, maxVisibleStars);
    for (int i = 0; i < std::ssize(stars); ++i)
    {
        const Weak<ui::UISprite> sprite = stars[i]->GetComponent<ui::UISprite>();
        sprite->SetSpriteName(i < numHardStars ? hardSpriteName : normalSpriteName);
        sprite->GetRenderer()->SetEnabled(i < shown);
    }
}

void LevelDot::Describe(TypeBuilder<LevelDot>& type)
{
    type.Name("LevelDot")
        .Base<MapDot>()
        .Field("nameLabel", &LevelDot::nameLabel)
        .Field("nameLabelHard", &LevelDot::nameLabelHard)
        .Field("stars", &LevelDot::stars)
        .Field("enabledRoot", &LevelDot::enabledRoot)
        .Field("disabledRoot", &LevelDot::disabledRoot)
        .Field("normalPivot", &LevelDot::normalPivot)
        .Field("hardPivot", &LevelDot::hardPivot)
        .Field("normalPivotLocked", &LevelDot::normalPivotLocked)
        .Field("hardPivotLocked", &LevelDot::hardPivotLocked);
}

void LevelDot::UpdateUI()
{
    const level::LevelProxy level = Level();
    const bool isHard = level.IsValid() && level.IsHard();
    if (const Weak<ui::UILabel>& label = isHard ? nameLabelHard : nameLabel)
        label->SetText(level.IsValid() ? level.DisplayName() : "???");
    // For an invalid level the roots, pivots and stars keep their last state. Only the plain label
    // has changed, since such a level never counts as hard.
    if (!level.IsValid())
        return;

    const bool isUnlocked = level.IsUnlocked();
    enabledRoot->SetActive(isUnlocked);
    disabledRoot->SetActive(!isUnlocked);
    (isUnlocked ? hardPivot : hardPivotLocked)->SetActive(isHard);
    (isUnlocked ? normalPivot : normalPivotLocked)->SetActive(!isHard);
    stars->SetStars(level.Stars(), level.GetHardStars());
}

void GateDot::Describe(TypeBuilder<GateDot>& type)
{
    type.Name("GateDot")
        .Base<MapDot>()
        .Field("enabledRoot", &GateDot::enabledRoot)
        .Field("disabledRoot", &GateDot::disabledRoot);
}

void GateDot::UpdateUI()
{
    if (const auto button = Owner()->GetComponent<ui::UIButton>())
        button->SetPayload(LevelId());
    // UpdateUI runs many times, but the step forward must happen once per spawn: a gate placed at
    // z 5 goes to 4 and stays there. OnDespawned clears the flag, so a reused gate steps forward
    // again from its new place.
    if (!std::exchange(isBroughtForward, true))
        Owner()->SetPosition(Owner()->Position() - Vector3(0, 0, 1));

    // Completing the level opens the gate; a level that is merely unlocked leaves it shut, with
    // its collider on.
    const bool isOpen = IsCompleted();
    enabledRoot->SetActive(isOpen);
    disabledRoot->SetActive(!isOpen);
    if (const auto collider = Owner()->GetComponent<BoxCollider>())
        collider->SetEnabled(!isOpen);
}

} // namespace fizzmere::map
