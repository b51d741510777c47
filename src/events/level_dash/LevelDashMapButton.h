#pragma once

#include "map/side_buttons/SideMapButton.h"

#include <functional>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::map {
class MapAvatar;
class MapAvatarController;
class SideButtonsArea;
} // namespace fizzmere::map

namespace fizzmere::events {

class LevelDashManager;

/// The dash's button on the map's left with its time left; a tap syncs the status and shows what it found.
class LevelDashMapButton : public map::SideMapButton
{
public:
    void Init(std::function<std::string()> getTimeRemaining, std::function<bool()> shouldShowButton);

    AreaSide Side() const override { return AreaSide::Left; }
    bool VisibilityChecker(const Ref<Object>& data) const override;
    Vector2 Size() const override;

    static void RegisterTypes(TypeModule& module);
    static void Describe(TypeBuilder<LevelDashMapButton>& type);

protected:
    void UpdateOncePerSecond() override;

private:
    Weak<ui::UILabel> timerLabel;
    std::function<std::string()> getTimeRemainingFunc;
    std::function<bool()> shouldShowButtonFunc;
};

/// Puts the dash's button into the map's side buttons once the dash has begun, one however many dashes begin while
/// the map shows. The overlay view that owns the area makes one each time it appears and disposes it when it goes.
class LevelDashMapButtonHandler : public Object
{
public:
    LevelDashMapButtonHandler(Weak<map::SideButtonsArea> sideButtonsArea, Weak<LevelDashMapButton> buttonTemplate);

    /// Buttons made already stay with the area.
    void Dispose();

    /// Every button made, in order; the area owns them.
    const std::vector<Weak<SceneObject>>& CreatedButtons() const { return createdButtons; }

private:
    void TryToInitializeLevelDashButton();
    void CreateLevelDashButton(LevelDashManager& manager);

    Weak<map::SideButtonsArea> sideButtonsArea;
    Weak<LevelDashMapButton> buttonTemplate;
    Weak<LevelDashManager> subscribedTo;
    std::vector<Weak<SceneObject>> createdButtons;
};

/// The leader icon templates of the prize ranks.
class ILevelDashMapAvatarModifierProvider : public virtual Object
{
public:
    /// Empty for a rank without one.
    virtual std::string GetAvatarLeaderIconTemplatePath(int rank) const = 0;
};

/// The templates "LevelDash/AvatarLeader1" to "3".
class LevelDashMapAvatarModifierProvider : public ILevelDashMapAvatarModifierProvider
{
public:
    std::string GetAvatarLeaderIconTemplatePath(int rank) const override;
};

/// Badges the avatars of the prize ranks on a map while a dash runs.
class LevelDashMapAvatarHandler : public Object
{
public:
    static constexpr std::string_view IconType = "level-dash";

    LevelDashMapAvatarHandler(Weak<map::MapAvatarController> mapAvatarController,
                              Ref<ILevelDashMapAvatarModifierProvider> levelDashMapAvatarModifierProvider);
    void Dispose();

private:
    void ModifyAvatarForLevelDash(map::MapAvatar& avatar, bool isPlayer);
    void UpdateAll(LevelDashManager&);

    Weak<map::MapAvatarController> mapAvatarController;
    Weak<LevelDashManager> levelDashManager;
    Ref<ILevelDashMapAvatarModifierProvider> levelDashMapAvatarModifierProvider;
};

} // namespace fizzmere::events
