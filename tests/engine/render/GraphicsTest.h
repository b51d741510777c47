// The frame that the graphics tests draw: a camera over a screen of 100 by 100 pixels, and their helpers.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <cstddef>
#include <cstdint>

namespace fizzmere {

/// One world unit is one pixel, and the origin is the screen's bottom left.
class GraphicsTest : public EngineTest
{
protected:
    GraphicsTest() { Screen::Resize(100, 100); }

    static Weak<Camera> AddCamera(float depth, LayerMask layers)
    {
        const auto camera = SceneObject::Create()->AddComponent<Camera>();
        camera->Owner()->SetPosition({50, 50, 0});
        camera->orthographicSize = 50;
        camera->nearClipPlane = -300;
        camera->farClipPlane = 300;
        camera->depth = depth;
        camera->cullingMask = layers;
        return camera;
    }

    static Ref<Mesh> MakeQuad(const Rect& rect, const Color& color, float uvSpan = 1)
    {
        auto mesh = New<Mesh>();
        mesh->uvs = {{0, 0}, {uvSpan, 0}, {uvSpan, uvSpan}, {0, uvSpan}};
        for (const Vector2& corner : mesh->uvs)
            mesh->vertices.emplace_back(rect.Min() + rect.Size() * corner / uvSpan, 0);
        mesh->colors.assign(4, color);
        mesh->Triangles() = {0, 1, 2, 0, 3, 2};
        return mesh;
    }

    static Weak<MeshRenderer> AddQuad(const Rect& rect, const Color& color, Ref<Material> material = New<Material>())
    {
        const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
        renderer->SetMesh(MakeQuad(rect, color));
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    Pixel PixelAt(int x = 50, int y = 50)
    {
        Step();
        device.DrawTargets(Graphics::Frame());
        return device.Capture(Graphics::Frame()).At(x, y);
    }

    /// The quad as a square of that side at the origin, drawn for that many frames.
    void DrawSquare(MeshRenderer& quad, float side, int frames)
    {
        quad.SetMesh(MakeQuad({0, 0, side, side}, Color::White()));
        for (int frame = 0; frame < frames; ++frame)
            PixelAt();
    }

    /// Every pixel unlike its neighbours, in colour and in alpha.
    static Image Patterned(int width, int height)
    {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.At(x, y) = {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * 5 + y * 71),
                                  static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(x + y * 3)};
        return image;
    }

    static constexpr Rect whole{0, 0, 100, 100};
    GraphicsDevice device;
    /// Draws a mesh of 11 vertices, of which that many have a uv and a colour, and compares each drawn vertex with the
    /// matrices' own product.
    void ExpectEveryVertexWhereTheMatricesPutIt(std::size_t uvCount, const char* shader);

    Weak<Camera> camera = AddCamera(0, MaskOfLayer(0));
};

} // namespace fizzmere
