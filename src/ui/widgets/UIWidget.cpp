/*
 * Turns a widget's settings into a mesh. Setters only raise change flags; LateUpdate passes them
 * to UpdateGeometry, which either recolours the existing mesh or goes through Rebuild, where
 * OnFill writes a borrowed buffer, OnPostFill lets subscribers alter it, and the result goes into
 * the mesh. The renderer gets new materials when the number of sub-meshes no longer matches. A
 * list shared by all widgets collects those that need another pass in the same frame, and the next
 * widget to reach LateUpdate drains it.
 */
#include "ui/widgets/UIWidget.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIMath.h"

#include <deque>

namespace fizzmere::ui {
namespace {

/// Ends a chain of widgets that mark each other for ever.
constexpr int MaxLateRounds = 9999;

// Weak handles, so a widget that is destroyed while it waits here is passed over when the list is
// drained.
std::vector<Weak<UIWidget>> dirtyWidgetsInLateUpdate;

/// An empty buffer for one fill. A fill may set off another, so there is one buffer for each level of nesting.
class BorrowedMeshData
{
public:
    // The depth is read before it is raised: the outermost fill takes buffer 0, and a fill started
    // inside it takes buffer 1. Buffers stay allocated for later fills, hence the Clear.
    BorrowedMeshData() : data(depth < buffers.size() ? buffers[depth] : buffers.emplace_back())
    {
        ++depth;
        data.Clear();
    }
    BorrowedMeshData(const BorrowedMeshData&) = delete;
    ~BorrowedMeshData() { --depth; }

    MeshData& data;

private:
    // A deque, because adding a buffer at its end leaves references to the others valid. An outer
    // fill still holds its own while a nested one adds another.
    static inline std::deque<MeshData> buffers;
    static inline std::size_t depth = 0;
};

} // namespace

void UIWidget::Describe(TypeBuilder<UIWidget>& type)
{
    type.Name("UIWidget")
        .Base<Component>()
        .Abstract()
        .Property("color", &UIWidget::GetColor, &UIWidget::SetColor, Stored{})
        .Property("alpha", &UIWidget::Alpha, &UIWidget::SetAlpha)
        .Field("pivot", &UIWidget::pivot)
        .Method("UIElementNeedDefaultSize", &UIWidget::UIElementNeedDefaultSize);
}

void UIWidget::OnCreated()
{
    // The mesh has to exist before UpdateGeometry, which does nothing without one. Initialize
    // comes before the first fill, so that OnFill can rely on what it sets up.
    mesh = New<Mesh>();
    GetRenderer()->SetMesh(mesh);
    if (Element())
        ForceScaleZ();
    Initialize();
    MarkAsChanged();
    UpdateGeometry();
}

void UIWidget::OnDestroyed()
{
    // Tests the field and does not call GetRenderer(), which would look for a renderer and add one
    // if there were none. Without a mesh, later calls of UpdateGeometry return false.
    if (renderer)
        renderer->SetMesh(nullptr);
    mesh = nullptr;
}

void UIWidget::LateUpdate()
{
    // Most widgets are unchanged in most frames, and come this way for nothing more than the check.
    if (IsMarkedForChange() || !dirtyWidgetsInLateUpdate.empty())
        UpdateInLateUpdate();
}

[[gnu::noinline]] void UIWidget::UpdateInLateUpdate()
{
    UpdateGeometry();
    for (int round = 0; round < MaxLateRounds && !dirtyWidgetsInLateUpdate.empty(); ++round)
    {
        // The exchange empties the shared list before the loop. Widgets marked during this round
        // thus land in a new list for the next round, and do not disturb the one being walked.
        for (const Weak<UIWidget>& widget : std::exchange(dirtyWidgetsInLateUpdate, {}))
        {
            if (!widget)
                continue;
            // A queued widget may have no flags left, and UpdateGeometry would then skip it. This
            // forces a rebuild.
            widget->MarkAsChanged();
            widget->UpdateGeometry();
        }
    }
}

void UIWidget::MarkAsChangedInLateUpdate(const Weak<UIWidget>& widget)
{
    // Queued once however often it is marked, so one round rebuilds it once.
    if (std::ranges::find(dirtyWidgetsInLateUpdate, widget) == dirtyWidgetsInLateUpdate.end())
        dirtyWidgetsInLateUpdate.push_back(widget);
}

void UIWidget::RemoveFromMarkAsChangedInLateUpdate(const Weak<UIWidget>& widget)
{
    std::erase(dirtyWidgetsInLateUpdate, widget);
}

void UIWidget::SetColor(const Color& value)
{
    if (UIMath::IsSame(value, color))
        return;
    color = value;
    // Adds to the flags already set. Only a widget with no other change ends up with exactly
    // Colors, which is what UpdateGeometry needs for the cheap path; after MarkAsChanged the flags
    // stay All.
    changeFlags = static_cast<UIChangeFlags>(static_cast<int>(changeFlags) | static_cast<int>(UIChangeFlags::Colors));
}

Vector2 UIWidget::PivotOffset()
{
    // The alignments' numeric values count halves of the size, so 1 on both axes gives (-0.5,
    // 0.5). Renumbering those enums would move every pivot.
    return Vector2(-static_cast<int>(GetAlignment(pivot)), static_cast<int>(GetVAlignment(pivot))) / 2.f;
}

Vector2 UIWidget::Size() const
{
    return Element() ? element->Size() : Vector2(1);
}

void UIWidget::SetSize(Vector2 value)
{
    if (!Element())
        return;
    element->SetSize(value);
    ForceScaleZ();
    MarkAsChanged();
}

const Weak<UIElement>& UIWidget::Element() const
{
    // Looked up on first use and kept. While there is none, or once the kept one is gone, each
    // call searches again.
    if (!element)
        element = GetElement(*this);
    return element;
}

const Weak<MeshRenderer>& UIWidget::GetRenderer()
{
    if (!renderer)
        renderer = Owner()->GetOrAddComponent<MeshRenderer>();
    return renderer;
}

bool UIWidget::GetMaterials(int index, Ref<Material>& material)
{
    // One material by default. A widget with more sub-meshes overrides this, and UpdateMaterials
    // asks for rising indices until it gets false.
    material = index == 0 ? GetMaterial() : nullptr;
    return index == 0;
}

Ref<Texture> UIWidget::MainTexture()
{
    const Ref<Material> material = GetMaterial();
    return material ? material->MainTexture() : nullptr;
}

bool UIWidget::UpdateGeometry()
{
    if (!mesh || !IsMarkedForChange())
        return false;

    // Modifiers may set colours of their own, which recolouring would wipe.
    const bool canRecolour = changeFlags == UIChangeFlags::Colors && !OnPostFill.HasSubscribers();
    // Cleared before the fill, so that a nested call for this widget finds nothing to do unless
    // the fill has marked it again. `canRecolour` must be worked out first, as it reads these
    // flags.
    changeFlags = UIChangeFlags::None;
    if (!canRecolour || !UpdateGeometryColorsOnly(*mesh))
        Rebuild();
    return true;
}

void UIWidget::UpdateGeometryAhead(const SceneObject& root)
{
    for (const Weak<UIWidget>& widget : root.GetComponentsInChildren<UIWidget>(Inactive::Include))
        if (!widget->IsActiveAndEnabled() && widget->FillsAhead())
            widget->UpdateGeometry();
}

void UIWidget::Rebuild()
{
    const BorrowedMeshData buffer;
    OnFill(buffer.data);
    if (OnPostFill.HasSubscribers())
        OnPostFill.Raise(buffer.data);

    // What a fill changes about its own widget, such as the size, is part of that fill.
    changeFlags = UIChangeFlags::None;

    // The size is read after the fill, which may have changed it. The offset goes half the size
    // left and up: 200 by 100 gives (-100, 50).
    buffer.data.ApplyToMesh(*mesh, {Size() * Vector2(-0.5f, 0.5f), 0});
    // An empty fill leaves the renderer's materials alone. MarkMaterialsDirty sets the stored
    // count to 0, so the next fill that has sub-meshes differs from it and gets here.
    if (!buffer.data.IsEmpty() && buffer.data.numSubmeshes != prevAmountOfMaterials)
        UpdateMaterials(buffer.data.numSubmeshes);
}

void UIWidget::UpdateMaterials(int subMeshCount)
{
    std::vector<Ref<Material>> materials;
    Ref<Material> material;
    for (int index = 0; index < subMeshCount && GetMaterials(index, material); ++index)
        materials.push_back(material);
    prevAmountOfMaterials = static_cast<int>(materials.size());
    GetRenderer()->SetSharedMaterials(materials);
}

void UIWidget::UIElementNeedDefaultSize()
{
    SetSize(GetRenderer()->WorldBounds().Size());
}

void UIWidget::ForceScaleZ()
{
    // Corrects z alone, and writes only if it differs, so x and y keep any scaling.
    if (const Vector3 scale = Owner()->LocalScale(); scale.z != DefaultScaleZ)
        Owner()->SetLocalScale({scale.x, scale.y, DefaultScaleZ});
}

} // namespace fizzmere::ui
