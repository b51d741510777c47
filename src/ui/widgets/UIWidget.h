#pragma once

#include "core/math/Color.h"
#include "core/object/Event.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIPivot.h"
#include "ui/widgets/UIUtility.h"

#include <cstdint>

// The base of everything that the UI draws.

namespace fizzmere {
class Material;
class Mesh;
class MeshRenderer;
class Texture;
} // namespace fizzmere

namespace fizzmere::ui {

class MeshData;

enum class UIChangeFlags : std::uint8_t
{
    None = 0,
    Verts = 1,
    Colors = 2,
    All = 255
};

/// The base of everything that the UI draws. It fills a mesh for its element's rectangle, late in a frame in which it
/// was marked as changed, so any number of changes cost one rebuild. It adds a MeshRenderer if its object has none.
class UIWidget : public Component
{
public:
    /// The local scale of a widget that is not scaled.
    static constexpr float DefaultScaleZ = 0.987f;
    static constexpr Vector3 DefaultVector3One{1, 1, DefaultScaleZ};

    /// Raised after every fill, before the data goes into the mesh.
    Event<MeshData&> OnPostFill;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { SetColor(color.WithAlpha(value)); }

    UIPivot Pivot() const { return pivot; }
    void SetPivot(UIPivot value) { Change(pivot, value); }

    /// From the pivot to the rectangle's top-left corner, as a fraction of the size.
    virtual Vector2 PivotOffset();

    /// The element's size. Without an element it is (1, 1) and cannot be set.
    Vector2 Size() const;
    void SetSize(Vector2 value);

    /// Gives the rectangle the aspect of the picture, if the widget has one.
    virtual void CorrectAspect(AspectCorrection /*correction*/ = AspectCorrection::Fit) {}

    const Weak<UIElement>& Element() const;
    const Weak<MeshRenderer>& GetRenderer();

    /// None until the widget is first active.
    const Ref<Mesh>& GetMesh() const { return mesh; }

    virtual Ref<Material> GetMaterial() = 0;

    /// The material of one sub-mesh; false past the last.
    virtual bool GetMaterials(int index, Ref<Material>& material);
    Ref<Texture> MainTexture();

    virtual void MarkAsChanged() { changeFlags = UIChangeFlags::All; }
    UIChangeFlags ChangeFlags() const { return changeFlags; }
    bool IsMarkedForChange() const { return changeFlags != UIChangeFlags::None; }

    /// Makes the next full rebuild hand the materials to the renderer again.
    void MarkMaterialsDirty() { prevAmountOfMaterials = 0; }

    /// Rebuilds now if anything has changed, and tells whether it did.
    bool UpdateGeometry();

    /// Rebuilds what has changed of the switched-off widgets in a tree, ahead of its showing; labels wait for their
    /// showing, so that their glyphs take their places in the font's texture when they would have.
    static void UpdateGeometryAhead(const SceneObject& root);

    /// Has the widget rebuilt in this frame's late pass, even if its own turn is over.
    static void MarkAsChangedInLateUpdate(const Weak<UIWidget>& widget);
    static void RemoveFromMarkAsChangedInLateUpdate(const Weak<UIWidget>& widget);

    static void Describe(TypeBuilder<UIWidget>& type);

protected:
    /// False for a widget whose fill must wait for its showing.
    virtual bool FillsAhead() const { return true; }

    /// Runs once, just before the first fill.
    virtual void Initialize() {}
    virtual void OnFill(MeshData& data) = 0;

    /// Recolours the mesh as it is; false asks for a full rebuild instead.
    virtual bool UpdateGeometryColorsOnly(Mesh& /*mesh*/) { return false; }

    /// Stores a setting and, if it differs, marks the widget as changed.
    template <class T>
    void Change(T& setting, const std::type_identity_t<T>& value)
    {
        if (setting == value)
            return;
        setting = value;
        MarkAsChanged();
    }

    // An override calls these too.
    void OnCreated() override;
    void OnDestroyed() override;
    void LateUpdate() override;
    int UpdateOrder() const override { return UIElement::LayoutUpdateOrder + 1; }

private:
    void UIElementNeedDefaultSize();
    void ForceScaleZ();
    /// This widget's geometry, then that of every widget marked in late updates so far.
    void UpdateInLateUpdate();
    void Rebuild();
    void UpdateMaterials(int subMeshCount);

    Color color = Color::White();
    UIPivot pivot = UIPivot::Center;
    UIChangeFlags changeFlags = UIChangeFlags::All;
    int prevAmountOfMaterials = 0;
    Ref<Mesh> mesh;
    Weak<MeshRenderer> renderer;
    mutable Weak<UIElement> element;
};

} // namespace fizzmere::ui
