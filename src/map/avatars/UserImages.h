#pragma once

#include "core/routine/Routine.h"
#include "map/avatars/UserImageWidget.h"

// The portraits and frames of players on the map, by the kind of identity behind them.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::map {

struct UserImageUpdateParameters
{
    /// Without a type or an id, the default provider answers.
    std::optional<std::string> imageType{};
    std::optional<std::string> imageId{};
    std::optional<std::string> imageFrameId{};
};

/// Finds the pictures of one kind of identity.
class IUserImageProvider : public virtual Object
{
public:
    virtual std::string Type() const = 0;
    virtual Routine UpdateUserImage(std::optional<std::string> id, Weak<IUserImageWidget> widget) = 0;
};

class IUserImageFrameProvider : public virtual Object
{
public:
    virtual bool SupportsFrame(const std::string& frameId) const = 0;
    virtual void UpdateUserImageFrame(const std::string& frameId, IUserImageWidget& widget) = 0;
};

/// A stock portrait, always the same for one id.
class DefaultUserImageProvider : public IUserImageProvider
{
public:
    static constexpr const char* ID = "default";

    std::string Type() const override { return ID; }
    Routine UpdateUserImage(std::optional<std::string> id, Weak<IUserImageWidget> widget) override;
};

// In both registries the first that fits answers.

class UserImageProviderRegistry : public Object
{
public:
    void Register(Ref<IUserImageProvider> provider) { providers.push_back(std::move(provider)); }
    Ref<IUserImageProvider> GetProvider(const std::string& type) const;

private:
    std::vector<Ref<IUserImageProvider>> providers;
};

class UserImageFrameProviderRegistry : public Object
{
public:
    void Register(Ref<IUserImageFrameProvider> provider) { providers.push_back(std::move(provider)); }
    Ref<IUserImageFrameProvider> GetProvider(const std::string& frameId) const;

private:
    std::vector<Ref<IUserImageFrameProvider>> providers;
};

class IUserImagesUpdater : public virtual Object
{
public:
    /// Only the latest request for a widget can still change it.
    virtual void UpdateUserImageWidget(const UserImageUpdateParameters& parameters,
                                       const Weak<IUserImageWidget>& widget) = 0;

    /// Cancels the widget's request, if it has one.
    virtual void NotifyUserImageWidgetRemoved(const Weak<IUserImageWidget>& widget) = 0;
};

/// Keeps one request, on a fiber of its own, per widget: the widget controllers, their factory and their repository
/// in one (UserImageWidgetController, UserImageWidgetControllerFactory, UserImageWidgetControllerRepository).
class UserImagesUpdater : public IUserImagesUpdater
{
public:
    UserImagesUpdater(Ref<UserImageProviderRegistry> images, Ref<UserImageFrameProviderRegistry> frames);

    void UpdateUserImageWidget(const UserImageUpdateParameters& parameters,
                               const Weak<IUserImageWidget>& widget) override;
    void NotifyUserImageWidgetRemoved(const Weak<IUserImageWidget>& widget) override;

private:
    struct Request
    {
        Weak<IUserImageWidget> widget;
        Ref<Fiber> fiber;
    };

    Ref<UserImageProviderRegistry> images;
    Ref<UserImageFrameProviderRegistry> frames;
    std::vector<Request> requests;
};

/// A new portrait from the shared template (the UserImageWidgetInstantiator); empty when the template has no widget.
Weak<IUserImageWidget> InstantiateUserImageWidget();

/// Publishes the updater and both registries (the UserImagesSystem).
foundation::SystemBuilder UserImagesSystemBuilder();

} // namespace fizzmere::map
