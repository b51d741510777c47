/*
 * Replaces a renderer's main texture once, at the start, with one decoded from a resource's bytes.
 */
#include "board_view/animation/LoadBytesTextureForRenderer.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board_view {

void LoadBytesTextureForRenderer::Describe(TypeBuilder<LoadBytesTextureForRenderer>& type)
{
    type.Name("LoadBytesTextureForRenderer")
        .Base<Component>()
        .Field("textureResourcePath", &LoadBytesTextureForRenderer::textureResourcePath)
        .Field("textureWrapMode", &LoadBytesTextureForRenderer::textureWrapMode);
}

void LoadBytesTextureForRenderer::OnStarted()
{
    const auto renderer = Owner()->GetComponent<Renderer>();
    const auto file = Resources::Load<TextAsset>(textureResourcePath);
    if (!renderer || !renderer->SharedMaterial() || !file)
        return;
    const auto texture = New<Texture>();
    texture->SetWrapMode(textureWrapMode);
    // The renderer's own material is asked for only after decoding has succeeded, so an unreadable
    // image leaves the look unchanged. The shared material is tested above but not written to
    // here.
    if (texture->LoadImage(std::as_bytes(std::span(file->Text()))))
        renderer->OwnMaterial()->SetMainTexture(texture);
}

} // namespace fizzmere::board_view
