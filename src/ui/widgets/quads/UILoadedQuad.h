#pragma once

#include "engine/render/Shader.h"
#include "ui/widgets/quads/UIQuad.h"

#include <optional>
#include <string>

namespace fizzmere::ui {

/// The base of the quads that load their texture by resource path, and hold it until the path changes or they are
/// destroyed. Before it has a path it draws nothing; with a missing resource, plain white.
class UILoadedQuad : public UIQuad
{
public:
    std::string TextureResource() const { return textureResourcePath.value_or(""); }
    void SetTextureResource(std::string path);

    const Shader& GetShader() const { return Shader::Find(shaderName); }

    void LoadTexture();
    void UnloadTexture();

    Ref<Material> GetMaterial() override { return material; }

    static void Describe(TypeBuilder<UILoadedQuad>& type);

protected:
    /// None when there is no such resource.
    virtual Ref<Texture> Acquire(const std::string& path) = 0;
    virtual void Release(const std::string& /*path*/, const Ref<Texture>& /*texture*/) {}

    void Initialize() override { LoadTexture(); }
    void OnDestroyed() override;

private:
    void PrepareMaterial();

    std::optional<std::string> textureResourcePath;
    std::string shaderName{Shader::Default().name};
    Ref<Material> material;
    Ref<Texture> asset;
};

} // namespace fizzmere::ui
