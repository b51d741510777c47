#pragma once

#include "engine/scene/Component.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere {
class AssetBundle;
}

namespace fizzmere::content {

/// Gives the MeshRenderer beside it the texture `assetBundleName` of the listed bundle of that same name.
/// The TextureStreamerAssetBundleManager must exist first.
class TextureStreamer : public Component
{
public:
    static void Describe(TypeBuilder<TextureStreamer>& type);

private:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

    Routine Load();
    void ApplyTexture(AssetBundle& bundle);

    std::string assetBundleName;
    Ref<Fiber> fiber = New<Fiber>(FiberBucket::Manual);
    bool usingTextureFromAssetbundle = false;
};

} // namespace fizzmere::content
