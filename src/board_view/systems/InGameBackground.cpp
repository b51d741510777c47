/*
 * Picks the ground, wall and wall decoration that a level names from the settings and puts them on
 * three components. An empty name selects the default entry. An unknown name gives an empty entry,
 * not the default, and so ends in a hidden texture or no decoration.
 */
#include "board_view/systems/InGameBackground.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "level/data/Level.h"
#include "ui/widgets/quads/UITextureQuad.h"

#include <algorithm>

namespace fizzmere::board_view {

namespace {

// Returns a copy, because the empty entry for a missing name exists only here. Names must match
// exactly, and the first match wins.
template <class Entry>
Entry Named(const std::vector<Entry>& entries, std::string_view name)
{
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? Entry() : *found;
}

// Several entries may be marked; the order in the list decides. With none marked, the result is as
// empty as for an unknown name.
template <class Entry>
Entry Default(const std::vector<Entry>& entries)
{
    const auto found = std::ranges::find_if(entries, &Entry::isDefault);
    return found == entries.end() ? Entry() : *found;
}

// An entry with an empty path, such as the fallback for an unknown name, passes a null texture on
// without asking the resource to load one.
void Apply(BackgroundTextureToggler& toggler, const BackgroundSettings::BackgroundTexture& entry)
{
    toggler.ApplyTexture(entry.texture.path.empty() ? nullptr : entry.texture.GetTexture(), entry.repeatSize,
                         entry.uiElementHeight);
}

} // namespace

void BackgroundSettings::Describe(TypeBuilder<BackgroundSettings>& type)
{
    type.Name("BackgroundSettings")
        .Attributes(runtime::SingletonAssetPath{"Assets/Resources/IngameBackgroundSettings.asset"})
        .Field("groundTextures", &BackgroundSettings::groundTextures)
        .Field("wallTextures", &BackgroundSettings::wallTextures)
        .Field("wallDetails", &BackgroundSettings::wallDetails);
}

BackgroundSettings::BackgroundTexture BackgroundSettings::GetBackgroundTexture(BackgroundTextureType type,
                                                                               std::string_view name) const
{
    return Named(ListForType(type), name);
}

BackgroundSettings::BackgroundWallDetail BackgroundSettings::GetWallDetail(std::string_view name) const
{
    return Named(wallDetails, name);
}

BackgroundSettings::BackgroundTexture
BackgroundSettings::GetDefaultBackgroundTextureForType(BackgroundTextureType type) const
{
    return Default(ListForType(type));
}

BackgroundSettings::BackgroundWallDetail BackgroundSettings::GetDefaultWallDetail() const
{
    return Default(wallDetails);
}

const std::vector<BackgroundSettings::BackgroundTexture>&
BackgroundSettings::ListForType(BackgroundTextureType type) const
{
    // Whatever is not Ground reads the walls, so a new type needs its own branch here.
    return type == BackgroundTextureType::Ground ? groundTextures : wallTextures;
}

void BackgroundTextureToggler::ApplyTexture(Ref<Texture> texture, Vector2 repeatSize, float height)
{
    // Has to read the texture before it is moved away below.
    Owner()->SetActive(static_cast<bool>(texture));
    textureQuad->SetRepeatSize(repeatSize);
    textureQuad->SetTexture(std::move(texture));
    // Only the height comes from the entry; the width stays as it was.
    textureQuad->SetSize({textureQuad->Size().x, height});
}

void BackgroundPrefabLoader::ApplyPrefab(const Ref<SceneObject>& prefab)
{
    // The old decoration goes before the check for a prefab, so passing null clears the wall.
    if (decoration)
        decoration->Destroy();
    if (!prefab)
        return;

    decoration = Instantiate(prefab, Owner());
    // The copy sits at the loader's own origin, and its whole tree takes the loader's layer.
    decoration->SetLocalPosition({});
    decoration->SetLayerRecursively(Owner()->Layer());
}

void InGameBackground::ApplyBackgroundSettings(const level::Level& level)
{
    using enum BackgroundSettings::BackgroundTextureType;
    const BackgroundSettings& settings = *BackgroundSettings::Instance();

    // The type chooses the list and the typeName asks the level for its entry in it, so the two
    // arguments must speak of the same kind.
    const auto textureFor = [&](BackgroundSettings::BackgroundTextureType type, std::string_view typeName) {
        const std::string name = level.GetBackgroundTextureNameForType(typeName);
        return name.empty() ? settings.GetDefaultBackgroundTextureForType(type)
                            : settings.GetBackgroundTexture(type, name);
    };
    Apply(*ground, textureFor(Ground, "Ground"));
    Apply(*wall, textureFor(Wall, "Wall"));

    const std::string& detail = level.backgroundWallDetail;
    // The entry is a temporary, but it lives until the call returns, so ApplyPrefab can take its
    // prefab by reference.
    wallDetails->ApplyPrefab(
        (detail.empty() ? settings.GetDefaultWallDetail() : settings.GetWallDetail(detail)).prefab);
}

} // namespace fizzmere::board_view
