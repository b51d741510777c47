/*
 * Loads and drops the images of one background square as the scroll panel shows and hides it.
 * Showing starts a fiber that looks for the small image and then the big one, each in the
 * resources first and then in a bundle. What it finds goes through UpdateMaterial, which keeps the
 * texture and puts the best one on the quad. Hiding stops the fiber and unloads both textures, so
 * the next showing starts afresh.
 */
#include "map/streaming/MapSegment.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "map/streaming/MapAssetBundles.h"
#include "map/streaming/MapSettings.h"
#include "map/streaming/MapStreamerCollection.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::map {

namespace {

Ref<Material> NewBackgroundMaterial()
{
    constexpr int BackgroundQueue = 1000;
    const auto material = New<Material>("Unlit/Texture");
    material->SetRenderQueue(BackgroundQueue);
    return material;
}

/// Shared by the segments that are showing it.
Ref<Material> Placeholder()
{
    // Held weakly, so the material goes with the last segment that uses it, and the next call
    // builds a new one.
    static Weak<Material> shared;
    if (shared)
        return shared.Lock();

    const auto grey = New<Texture>();
    grey->SetPixel(0, 0, {0.5f, 0.5f, 0.5f, 1});
    const Ref<Material> material = NewBackgroundMaterial();
    material->SetMainTexture(grey);
    shared = material;
    return material;
}

} // namespace

MapSegment::MapSegment() : loadFiber(New<Fiber>()) {}

void MapSegment::Describe(TypeBuilder<MapSegment>& type)
{
    type.Name("MapSegment")
        .Base<UIElement>()
        .Field("imageName", &MapSegment::imageName)
        .Field("imagePath", &MapSegment::imagePath)
        .Field("mapIdentifier", &MapSegment::mapIdentifier);
}

void MapSegment::OnCreated()
{
    UIElement::OnCreated();
    // Called for its side effect: it adds the quad if the object has none yet.
    TextureQuad();
}

void MapSegment::OnStarted()
{
    if (!SizeIsValid())
        UIElement::OnStarted();
}

void MapSegment::OnDisabled()
{
    // Only the loading stops here. Textures already held stay, and a later LoadTextureCr does not
    // load those from the resources again.
    loadFiber->Terminate();
}

void MapSegment::OnDestroyed()
{
    loadFiber->Terminate();
    UnloadSegmentTextures();
    UIElement::OnDestroyed();
}

Weak<ui::UITextureQuad> MapSegment::TextureQuad() const
{
    return Owner()->GetOrAddComponent<ui::UITextureQuad>();
}

bool MapSegment::ElementIsVisible() const
{
    return Owner()->IsActiveSelf();
}

void MapSegment::SetElementIsVisible(bool isVisible)
{
    if (isVisible)
        LoadTexture();
    else
        UnloadSegmentTextures();
    Owner()->SetActive(isVisible);
}

void MapSegment::LoadTexture()
{
    // The quad starts with a white material of its own, so what counts is whether an image is held.
    if (!smallTexture && !bigTexture)
        TextureQuad()->SetMaterial(Placeholder());
    loadFiber->Start(LoadTextureCr());
}

void MapSegment::UnloadSegmentTextures()
{
    // The fiber has to stop first, or it could put a texture back after the unloading below.
    loadFiber->Terminate();
    TextureQuad()->SetMaterial(nullptr);
    if (material)
        material->SetMainTexture(nullptr);
    // By now neither the quad nor the material refers to the textures. The exchange empties each
    // holder, so a second call, as from OnDestroyed after hiding, unloads nothing twice.
    for (Ref<Texture>* holder : {&smallTexture, &bigTexture})
        if (*holder)
            Resources::Unload(std::exchange(*holder, nullptr));
}

Routine MapSegment::LoadTextureCr()
{
    // With imagePath "Map/" and imageName "Sky_003", the small image is "Map/small/Sky_003_small"
    // and the big one "Map/big/Sky_003".
    const std::string smallName = imageName + "_small";
    if (!smallTexture)
        UpdateMaterial(smallTexture, Resources::Load<Texture>(imagePath + "small/" + smallName));
    co_yield NextFrame;

    // The order of the operands matters: WantsImageFromBundle fills in mapSettings, which the
    // second operand reads.
    if (WantsImageFromBundle(smallTexture) && mapSettings->mapSetupAsset)
        if (const Weak<AssetBundle> bundle = mapSettings->mapSetupAsset->assetBundle)
            UpdateMaterial(smallTexture, bundle->LoadAsset<Texture>(smallName));

    if (!bigTexture)
        UpdateMaterial(bigTexture, Resources::Load<Texture>(imagePath + "big/" + imageName));
    co_yield NextFrame;

    const Ref<IMapAssetBundles> bundles = MapAssetBundles::Current();
    if (!bundles || !WantsImageFromBundle(bigTexture))
        co_return;
    co_yield bundles->DownloadBigMapSegment(imageName, [this](const content::DownloadResult& result) {
        if (!result.Success())
            return;
        UpdateMaterial(bigTexture, result.assetBundle->LoadAsset<Texture>(imageName));
        // Closes the bundle but keeps what was loaded from it, since bigTexture is still on show.
        result.assetBundle->Unload(AssetBundle::Objects::Keep);
    });
}

void MapSegment::UpdateMaterial(Ref<Texture>& holder, Ref<Texture> texture)
{
    // A failed load changes nothing, so whatever was showing stays.
    if (!texture)
        return;
    holder = std::move(texture);
    if (!material)
        material = NewBackgroundMaterial();
    material->SetMainTexture(bigTexture ? bigTexture : smallTexture);
    TextureQuad()->SetMaterial(material);
}

bool MapSegment::WantsImageFromBundle(const Ref<Texture>& current)
{
    if (!mapSettings)
        mapSettings =
            foundation::ManagerRepository::Get<MapStreamerCollection>()->GetMapSettingsFromMapIdentifier(mapIdentifier);
    // With updating allowed, a bundle's image is sought even when the resources had one, and then
    // takes its place.
    return !current || mapSettings->allowUpdatingOfResourceMapSegments;
}

} // namespace fizzmere::map
