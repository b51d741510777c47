#pragma once

#include "map/MapIdentifier.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/widgets/UIElement.h"

#include <string>

namespace fizzmere {
class Material;
class Texture;
} // namespace fizzmere
namespace fizzmere::ui {
class UITextureQuad;
}

namespace fizzmere::map {

class MapSettings;

/// One square of a map's background. It holds images only while the scroll panel shows it: a grey placeholder, then
/// the small image, then the big one.
class MapSegment : public ui::UIElement, public ui::UIScrollablePanel::IScrollVisibility
{
public:
    MapSegment();

    static void Describe(TypeBuilder<MapSegment>& type);

    bool ElementIsVisible() const override;
    void SetElementIsVisible(bool isVisible) override;

    void LoadTexture();
    void UnloadSegmentTextures();
    Weak<ui::UITextureQuad> TextureQuad() const;

    std::string imageName;

    /// The resource folder that holds "big/" and "small/".
    std::string imagePath;

    MapIdentifier mapIdentifier;

    /// Looked up by the identifier unless it is given.
    Ref<MapSettings> mapSettings;

private:
    // A segment that the panel shows or hides changes nothing in the layout of the map, which holds hundreds of them:
    // unlike other elements, it does not have its parent laid out again.
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override {}
    void OnDisabled() override;
    void OnDestroyed() override;

    Routine LoadTextureCr();

    /// Keeps a texture that was found and shows the biggest one held.
    void UpdateMaterial(Ref<Texture>& holder, Ref<Texture> texture);
    bool WantsImageFromBundle(const Ref<Texture>& current);

    Ref<Material> material;
    Ref<Texture> smallTexture;
    Ref<Texture> bigTexture;
    Ref<Fiber> loadFiber;
};

} // namespace fizzmere::map
