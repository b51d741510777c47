#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

#include <set>

// Darkens the screen but for soft-edged holes, as tutorials point at things.

namespace fizzmere {
class Camera;
class DrawList;
class Fiber;
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
} // namespace fizzmere

namespace fizzmere::ui {

class MaskOverlay;
class UIElement;
class UIView;
class UIWidget;

/// One soft-edged hole in a MaskOverlay.
class MaskOverlayCutout : public Object
{
public:
    /// The camera that draws just the object's layer, or everything. Empty when there is none.
    static Weak<Camera> FindCameraFromGO(const SceneObject& object);

    /// From 0 to 1 across the view.
    Vector2 ViewportPosition() const { return viewportPosition; }
    void SetViewportPosition(Vector2 value);

    /// 2 spans the view.
    Vector2 ViewportSize() const { return viewportSize; }
    void SetViewportSize(Vector2 value);
    bool Oval() const { return oval; }
    void SetOval(bool value);

    // These go through `camera`. Without one they are taken for viewport values.
    Vector3 WorldPosition() const { return worldPosition; }
    void SetWorldPosition(Vector3 value);
    Vector2 WorldSize() const { return worldSize; }
    void SetWorldSize(Vector2 value);
    void SetFromWorldSpace(Weak<Camera> through, Vector3 position, Vector2 size);

    /// Converts the world values again.
    void Refresh();

    void SetOvalFromSceneObject(const SceneObject& object, Vector2 size);
    void SetRectFromSceneobject(const SceneObject& object, Vector2 size);

    Weak<Camera> camera;

    /// A name for removing several cutouts at once.
    std::string layer;

private:
    friend class MaskOverlay;

    void Changed() const;

    Weak<MaskOverlay> overlay;
    Vector2 viewportPosition;
    Vector2 viewportSize;
    Vector3 worldPosition;
    Vector2 worldSize;
    bool oval = false;
};

/// Darkens the screen but for some holes, to show the player where to look. The mask is a small texture that is
/// repainted only after a change.
class MaskOverlay : public Object
{
public:
    MaskOverlay();
    ~MaskOverlay() override;

    /// Removes it from the screen at once. It cannot be used afterwards.
    void Destroy();

    // It fades in while any id wants it, and out when none does.
    void Enable(std::string id = {});
    void Disable(const std::string& id = {});
    bool Enabled() const { return !enabledIds.empty(); }

    /// Removes all cutouts and all ids.
    void Clear();

    /// The darkness once it has faded in, at first 0.5.
    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    /// Views whose cameras are deeper than this, at first 100, stay bright.
    float Depth() const;
    void SetDepth(float value);
    void SetDepthAboveView(const UIView& view);

    Ref<MaskOverlayCutout> AddCutout(std::string layer = {});
    void AddUIElements(const std::string& layer, const std::vector<Weak<UIElement>>& elements);

    void RemoveAllCutoutsFromLayer(const std::string& layer = {});
    bool HasAnyCutouts() const { return !cutouts.empty(); }
    const std::vector<Ref<MaskOverlayCutout>>& Cutouts() const { return cutouts; }

    /// Has the next repaints convert the cutouts' world values again, for when the cameras have changed.
    void Refresh();

private:
    friend class MaskOverlayCutout;

    void MarkDirty();
    void UpdateAlpha();
    void RemoveCutouts(const std::function<bool(const MaskOverlayCutout&)>& matches);
    Routine AnimateEnabledProgress(float dest);
    void RenderBlobs(DrawList& list);
    void RenderOverlay(DrawList& list);

    Weak<Camera> renderBufferCamera;
    Weak<Camera> overlayCamera;
    Ref<Material> blobMaterial;
    Ref<Material> overlayMaterial;
    Ref<Mesh> blobMesh;
    Ref<Mesh> blobRectangleMesh;

    std::vector<Ref<MaskOverlayCutout>> cutouts;
    std::set<std::string> enabledIds;
    Ref<Fiber> enabledFiber;
    float alpha = 0.5f;
    float enabledProgress = 0;
    int wantsRefresh = 0;
};

} // namespace fizzmere::ui
