#pragma once

#include "ui/widgets/quads/UILoadedQuad.h"

namespace fizzmere::ui {

/// Shows a texture resource, which all quads of that path share and the last of them unloads.
class UIResourceQuad : public UILoadedQuad
{
private:
    Ref<Texture> Acquire(const std::string& path) override;
    void Release(const std::string& path, const Ref<Texture>& texture) override;
};

} // namespace fizzmere::ui
