#pragma once

#include "core/object/Ref.h"

#include <functional>

namespace fizzmere {
class Texture;
}

namespace fizzmere::user_support {

/// Lets the player pick a picture of the device, and hands it over shrunk to at most 1024 pixels a side.
class IImageSelector : public virtual Object
{
public:
    using ImageLoadedCallback = std::function<void(Ref<Texture>)>;

    virtual void Select() = 0;
    virtual bool ShouldAskForPermission() const = 0;
    virtual void OpenNativePermissions() = 0;
    virtual bool HasLoadImagePermission() const = 0;
    virtual void AskForPermission() = 0;

    virtual const ImageLoadedCallback& OnImageLoadedCallback() const = 0;
    virtual void SetOnImageLoadedCallback(ImageLoadedCallback callback) = 0;
};

} // namespace fizzmere::user_support
