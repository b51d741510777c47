#pragma once

#include "ui/widgets/UIWidget.h"

namespace fizzmere::ui {

/// The base of the widgets that show one whole texture on one quad.
class UIQuad : public UIWidget
{
public:
    /// Fits the texture into the middle of the rectangle, undistorted.
    bool KeepAspect() const { return keepAspect; }
    void SetKeepAspect(bool value) { Change(keepAspect, value); }

    bool MirrorX() const { return mirrorX; }
    void SetMirrorX(bool value) { Change(mirrorX, value); }
    bool MirrorY() const { return mirrorY; }
    void SetMirrorY(bool value) { Change(mirrorY, value); }

    void CorrectAspect(AspectCorrection correction = AspectCorrection::Fit) override;

    static void Describe(TypeBuilder<UIQuad>& type);

protected:
    void OnFill(MeshData& data) override;

    /// Puts the material on the renderer. Call it after a change of its texture too.
    void ShowMaterial(Ref<Material> material);

private:
    /// The widget's own size when it has no texture.
    Vector2 SizeWithTextureAspect(AspectCorrection correction);

    bool keepAspect = false;
    bool mirrorX = false;
    bool mirrorY = false;
};

} // namespace fizzmere::ui
