#pragma once

#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::ui {

/// Repeats a sprite's middle at its pixel size, from the top left corner. At most 100 by 100 tiles.
class UITiledSprite : public UISprite
{
private:
    void OnFill(MeshData& data) override;
};

/// A sliced sprite that narrows towards its bottom.
class UITaperedSprite : public UISprite
{
public:
    /// At 1 the bottom edge is a point.
    float TaperAmount() const { return taperAmount; }
    void SetTaperAmount(float value) { Change(taperAmount, value); }

    static void Describe(TypeBuilder<UITaperedSprite>& type);

private:
    void OnFill(MeshData& data) override;

    float taperAmount = 0;
};

/// Loops the sprite on its object through all sprites of the atlas whose names share a prefix.
class UISpriteAnimation : public Component
{
public:
    const std::string& NamePrefix() const { return namePrefix; }
    void RebuildSpriteList();

    static void Describe(TypeBuilder<UISpriteAnimation>& type);

    /// With 0 or less, and at most, one picture a frame.
    int framesPerSecond = 30;

private:
    void OnStarted() override { RebuildSpriteList(); }
    void Update() override;

    std::string namePrefix;
    Weak<UISprite> sprite;
    std::vector<std::string> spriteNames;
    float elapsed = 0;
    std::size_t index = 0;
};

} // namespace fizzmere::ui
