#pragma once

#include "core/math/Color.h"
#include "core/math/Vector.h"
#include "core/object/Ref.h"
#include "engine/render/Shader.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace fizzmere {

class Texture;

/// A shader with its texture and parameters. Every renderer that holds the material follows a change to it.
class Material : public Object
{
public:
    Material() = default;
    explicit Material(std::string_view shaderName, Ref<Texture> mainTexture = nullptr);

    [[nodiscard]] Ref<Material> Clone() const;

    const std::string& Name() const { return state.name; }
    void SetName(std::string value) { state.name = std::move(value); }

    const Shader& GetShader() const { return *state.shader; }
    void SetShader(const Shader& value) { state.shader = &value; }

    /// Without one the material draws plain white.
    const Ref<Texture>& MainTexture() const { return state.mainTexture; }
    void SetMainTexture(Ref<Texture> value) { state.mainTexture = std::move(value); }

    /// Added to every texture coordinate.
    Vector2 TextureOffset() const { return state.textureOffset; }
    void SetTextureOffset(Vector2 value) { state.textureOffset = value; }

    /// Multiplies the vertex colours.
    const Color& Tint() const { return state.tint; }
    void SetTint(const Color& value) { state.tint = value; }

    /// The shader's queue, unless one was set.
    int GetRenderQueue() const { return state.renderQueue.value_or(state.shader->renderQueue); }
    void SetRenderQueue(int value) { state.renderQueue = value; }

    // Named parameters of the shader. One that was never set reads as zero, or as the identity.
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Matrix GetMatrix(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
    void SetMatrix(std::string_view name, const Matrix& value) { Set(name, value); }

    static void Describe(TypeBuilder<Material>& type);

private:
    using Parameter = std::variant<float, Vector4, Matrix>;

    struct State
    {
        std::string name;
        const Shader* shader = &Shader::Default();
        Ref<Texture> mainTexture;
        Vector2 textureOffset;
        Color tint{1, 1, 1, 1};
        std::optional<int> renderQueue;
        std::map<std::string, Parameter, std::less<>> parameters;
    };

    template <class T>
    T Get(std::string_view name) const;
    void Set(std::string_view name, const Parameter& value);

    State state;
};

} // namespace fizzmere
