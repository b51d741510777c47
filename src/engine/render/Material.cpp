/*
 * Keeps what a material knows in one State value, so that Clone is a single assignment, and serves
 * the named parameters from one map of variants. The typed getters and setters in the header go
 * through Get and Set, which do not check a name against the shader. Describe offers part of the
 * state as properties, with the shader given by its name.
 */
#include "engine/render/Material.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Texture.h"

namespace fizzmere {

void Material::Describe(TypeBuilder<Material>& type)
{
    type.Name("Material")
        .Property(
            "shader", [](const Material& material) { return std::string(material.GetShader().name); },
            [](Material& material, const std::string& name) { material.SetShader(Shader::Find(name)); })
        .Property("texture", &Material::MainTexture, &Material::SetMainTexture)
        .Property("textureOffset", &Material::TextureOffset, &Material::SetTextureOffset)
        .Property("tint", &Material::Tint, &Material::SetTint)
        .Property("renderQueue", &Material::GetRenderQueue, &Material::SetRenderQueue);
}

Material::Material(std::string_view shaderName, Ref<Texture> mainTexture)
    : state{.shader = &Shader::Find(shaderName), .mainTexture = std::move(mainTexture)}
{}

Ref<Material> Material::Clone() const
{
    auto copy = New<Material>();
    // The parameter map is copied by value, so a later Set on the copy does not reach this
    // material.
    copy->state = state;
    return copy;
}

template <class T>
T Material::Get(std::string_view name) const
{
    const auto found = state.parameters.find(name);
    // A parameter last set with another type counts as unset: after SetFloat("x", 2),
    // GetVector("x") gives Vector4().
    const T* value = found == state.parameters.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : T();
}

float Material::GetFloat(std::string_view name) const
{
    return Get<float>(name);
}

Vector4 Material::GetVector(std::string_view name) const
{
    return Get<Vector4>(name);
}

Matrix Material::GetMatrix(std::string_view name) const
{
    return Get<Matrix>(name);
}

void Material::Set(std::string_view name, const Parameter& value)
{
    // Looking up by string_view builds no string; the key is made only when a name is first set.
    if (const auto found = state.parameters.find(name); found != state.parameters.end())
        found->second = value;
    else
        state.parameters.emplace(name, value);
}

} // namespace fizzmere
