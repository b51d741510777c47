#pragma once

#include "core/math/Vector.h"
#include "engine/scene/Component.h"
#include "runtime/assets/ResourceReferences.h"
#include "runtime/assets/SingletonAsset.h"

#include <string>
#include <vector>

namespace fizzmere::level {
class Level;
}

namespace fizzmere::ui {
class UITextureQuad;
}

namespace fizzmere::board_view {

/// The grounds, walls and wall decorations that levels choose from by name.
class BackgroundSettings : public runtime::SingletonAsset<BackgroundSettings>
{
public:
    enum class BackgroundTextureType
    {
        Ground,
        Wall,
    };

    struct BackgroundTexture
    {
        std::string name;
        runtime::TextureResource texture;
        Vector2 repeatSize;
        float uiElementHeight = 0;
        bool isDefault = false;
    };

    struct BackgroundWallDetail
    {
        std::string name;
        Ref<SceneObject> prefab;
        bool isDefault = false;
    };

    // The first entry of that name, or else an empty one.
    BackgroundTexture GetBackgroundTexture(BackgroundTextureType type, std::string_view name) const;
    BackgroundWallDetail GetWallDetail(std::string_view name) const;

    // The first entry marked as the default, or else an empty one.
    BackgroundTexture GetDefaultBackgroundTextureForType(BackgroundTextureType type) const;
    BackgroundWallDetail GetDefaultWallDetail() const;

    int GetTextureCount(BackgroundTextureType type) const { return static_cast<int>(ListForType(type).size()); }

    static void Describe(TypeBuilder<BackgroundSettings>& type);

    std::vector<BackgroundTexture> groundTextures;
    std::vector<BackgroundTexture> wallTextures;
    std::vector<BackgroundWallDetail> wallDetails;

private:
    const std::vector<BackgroundTexture>& ListForType(BackgroundTextureType type) const;
};

class BackgroundTextureToggler : public Component
{
public:
    /// Without a texture the object is hidden.
    void ApplyTexture(Ref<Texture> texture, Vector2 repeatSize, float height);

    Weak<ui::UITextureQuad> textureQuad;
};

class BackgroundPrefabLoader : public Component
{
public:
    /// Replaces the earlier decoration.
    void ApplyPrefab(const Ref<SceneObject>& prefab);

private:
    Weak<SceneObject> decoration;
};

/// The room behind the board.
class InGameBackground : public Component
{
public:
    void ApplyBackgroundSettings(const level::Level& level);

    Weak<BackgroundTextureToggler> ground;
    Weak<BackgroundTextureToggler> wall;
    Weak<BackgroundPrefabLoader> wallDetails;
};

} // namespace fizzmere::board_view
