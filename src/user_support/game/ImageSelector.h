#pragma once

#include "core/object/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace fizzmere {
class Texture;
class TypeModule;
} // namespace fizzmere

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

class ImageSelectorBase : public IImageSelector
{
public:
    static constexpr int MAX_IMAGE_DIMENSION_SIZE = 1024;

    const ImageLoadedCallback& OnImageLoadedCallback() const override { return onImageLoadedCallback; }
    void SetOnImageLoadedCallback(ImageLoadedCallback callback) override
    {
        onImageLoadedCallback = std::move(callback);
    }

    void Select() override {}
    bool ShouldAskForPermission() const override { return true; }
    bool HasLoadImagePermission() const override { return true; }
    void AskForPermission() override {}
    void OpenNativePermissions() override {}

    /// 1 when the longer side fits within the maximum, else the maximum over that side.
    static float GetScaleFactor(int maximum, int width, int height);

protected:
    ImageLoadedCallback onImageLoadedCallback;
};

/// Tells when the device's picture picker has delivered a picture; it lives for the whole run.
class ImagePickerComponent : public Component
{
public:
    /// The path of the copy that the picker made for the game.
    Event<const std::string&> PickCompleted;

    void Open(const std::string& title, const std::string& outputFileName);

    static void Describe(TypeBuilder<ImagePickerComponent>& type);

private:
    void Update() override;
};

/// This platform's picker. No permission is needed for it.
class ImageSelectorAndroid : public ImageSelectorBase
{
public:
    /// Where the picker copies the picked picture, in the cache folder.
    static constexpr const char* OutputFileName = "UserSupportPicture.png";

    void Select() override;
    bool ShouldAskForPermission() const override { return false; }

    /// The picture at the path, read as PNG or JPEG only, shrunk and written back there as PNG. Anything else, or a
    /// picture that is larger than the engine reads, hands nothing over.
    void LoadImage(const std::string& filePath);

private:
    void CreateImagePicker();

    Weak<ImagePickerComponent> imagePicker;
};

struct ImageSelectorFactory
{
    static Ref<IImageSelector> Create();
};

void RegisterImageSelectorTypes(TypeModule& module);

} // namespace fizzmere::user_support
