/*
 * Counts the quads that hold a texture by its path, and unloads it when the count returns to zero.
 */
#include "ui/widgets/quads/UIResourceQuad.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <map>

namespace fizzmere::ui {
namespace {

std::map<std::string, int> refCounts;

} // namespace

Ref<Texture> UIResourceQuad::Acquire(const std::string& path)
{
    Ref<Texture> texture = Resources::Load<Texture>(path);
    // Failed loads are not counted, which matches UnloadTexture: without an asset it calls no
    // Release.
    if (texture)
        ++refCounts[path];
    return texture;
}

void UIResourceQuad::Release(const std::string& path, const Ref<Texture>& texture)
{
    if (--refCounts[path] == 0)
        Resources::Unload(texture);
}

} // namespace fizzmere::ui
