#pragma once

#include "ui/widgets/UIWidget.h"

namespace fizzmere::ui {

/// The element's rectangle with a band around it whose corners are round. Only its material colours it.
class UIRoundedRect : public UIWidget
{
public:
    Ref<Material> GetMaterial() override;

    static void Describe(TypeBuilder<UIRoundedRect>& type);

    Ref<Material> material;

    /// The radius, and so the width of the band.
    float cornerSize = 0;
    int cornerSegments = 1;

private:
    void OnFill(MeshData& data) override;
};

} // namespace fizzmere::ui
