/*
 * Puts a texture from a downloaded bundle on the object's renderer. OnCreated starts the Load
 * routine, Update steps it, and OnDestroyed ends it and releases the bundle if it was acquired.
 */
#include "content/bundles/TextureStreamer.h"

#include "content/bundles/TextureStreamerAssetBundleManager.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::content {

using Manager = TextureStreamerAssetBundleManager;

void TextureStreamer::Describe(TypeBuilder<TextureStreamer>& type)
{
    type.Name("TextureStreamer").Base<Component>().Field("assetBundleName", &TextureStreamer::assetBundleName);
}

void TextureStreamer::OnCreated()
{
    fiber->Start(Load());
}

void TextureStreamer::Update()
{
    fiber->Step();
}

void TextureStreamer::OnDestroyed()
{
    // Ended first, because the download callback holds a bare pointer to this component.
    fiber->Terminate();
    // Releases only what ApplyTexture acquired, and only while there still is a manager.
    if (usingTextureFromAssetbundle && Manager::Instance())
        Manager::Instance()->ReleaseAssetBundle(assetBundleName);
}

Routine TextureStreamer::Load()
{
    while (!Manager::Instance()->IsAssetbundelsAvailable())
        co_yield NextFrame;

    co_yield Manager::Instance()->DownloadAssetBundle(assetBundleName, [this](const DownloadResult& result) {
        if (result.assetBundle)
            ApplyTexture(*result.assetBundle);
    });
}

void TextureStreamer::ApplyTexture(AssetBundle& bundle)
{
    // The texture is looked up under the bundle's own name. If there is none, the object keeps its
    // present texture and nothing is acquired.
    const Ref<Texture> texture = bundle.LoadAsset<Texture>(assetBundleName);
    if (!texture)
        return;
    Owner()->GetComponent<MeshRenderer>()->OwnMaterial()->SetMainTexture(texture);
    Manager::Instance()->AcquireAssetBundle(assetBundleName);
    usingTextureFromAssetbundle = true;
}

} // namespace fizzmere::content
