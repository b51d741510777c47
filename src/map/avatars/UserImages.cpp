/*
 * Chooses a provider for each portrait request and runs its routine on a fiber kept beside the
 * widget, so that a newer request or a removal can stop it. Frames take a separate path: they are
 * applied at once and are not tracked. The system builder creates the registries, adds the stock
 * provider and publishes them with the updater.
 */
#include "map/avatars/UserImages.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/random/RandomHelper.h"

namespace fizzmere::map {

namespace {

/// FNV-1a, never negative.
int SeedOf(std::string_view id)
{
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, so an id gives the same seed
    // whether char is signed or not.
    for (const char character : id)
        hash = (hash ^ static_cast<unsigned char>(character)) * 16777619u;
    // Dropping the lowest bit makes any hash fit: the largest, 4294967295, becomes 2147483647, the
    // top of a 32-bit int.
    return static_cast<int>(hash >> 1);
}

} // namespace

Routine DefaultUserImageProvider::UpdateUserImage(std::optional<std::string> id, Weak<IUserImageWidget> widget)
{
    if (const Ref<Texture> portrait =
            runtime::RandomHelper::RandomPortrait(id ? SeedOf(*id) : runtime::RandomHelper::NoSeed))
        widget->ShowTexture(portrait);
    else
        widget->ShowDefault();
    co_return;
}

Ref<IUserImageProvider> UserImageProviderRegistry::GetProvider(const std::string& type) const
{
    const auto found = std::ranges::find_if(providers, [&](const auto& provider) { return provider->Type() == type; });
    return found == providers.end() ? nullptr : *found;
}

Ref<IUserImageFrameProvider> UserImageFrameProviderRegistry::GetProvider(const std::string& frameId) const
{
    const auto found =
        std::ranges::find_if(providers, [&](const auto& provider) { return provider->SupportsFrame(frameId); });
    return found == providers.end() ? nullptr : *found;
}

UserImagesUpdater::UserImagesUpdater(Ref<UserImageProviderRegistry> images, Ref<UserImageFrameProviderRegistry> frames)
    : images(std::move(images)), frames(std::move(frames))
{}

void UserImagesUpdater::UpdateUserImageWidget(const UserImageUpdateParameters& parameters,
                                              const Weak<IUserImageWidget>& widget)
{
    // Only a request that a provider takes replaces the running one; any other shows the default picture at once.
    const bool isComplete = parameters.imageType && parameters.imageId;
    // An incomplete request still passes on its id: with an id but no type, the stock portrait is
    // seeded from that id; with a type but no id, it gets no seed.
    if (const auto provider = images->GetProvider(isComplete ? *parameters.imageType : DefaultUserImageProvider::ID))
    {
        // The old fiber has to end first, or both could write to the widget and the slower one
        // would win.
        NotifyUserImageWidgetRemoved(widget);
        const auto fiber = New<Fiber>();
        // Listed before it starts, so a cancellation that comes during the start already finds it.
        requests.push_back({widget, fiber});
        fiber->Start(provider->UpdateUserImage(parameters.imageId, widget));
    }
    else
        widget->ShowDefault();

    if (parameters.imageFrameId)
        if (const auto provider = frames->GetProvider(*parameters.imageFrameId))
            provider->UpdateUserImageFrame(*parameters.imageFrameId, *widget);
}

void UserImagesUpdater::NotifyUserImageWidgetRemoved(const Weak<IUserImageWidget>& widget)
{
    // Goes over a copy, so the loop stays valid if ending a fiber leads to a change in the list.
    for (const Request& request : std::vector(requests))
        if (request.widget == widget)
            request.fiber->Terminate();
    // Also clears finished requests of other widgets, which otherwise leave the list only here.
    std::erase_if(requests, [](const Request& request) { return request.fiber->IsTerminated(); });
}

Weak<IUserImageWidget> InstantiateUserImageWidget()
{
    return Instantiate(Resources::Require<SceneObject>("UserImage/UserImageWidget"))->GetComponent<IUserImageWidget>();
}

foundation::SystemBuilder UserImagesSystemBuilder()
{
    return [] {
        // The updater and the published registries are the same objects, so a provider registered
        // later is found by the next request.
        const auto images = New<UserImageProviderRegistry>();
        const auto frames = New<UserImageFrameProviderRegistry>();
        images->Register(New<DefaultUserImageProvider>());
        return foundation::Publish<IUserImagesUpdater, UserImageProviderRegistry, UserImageFrameProviderRegistry>(
            New<UserImagesUpdater>(images, frames), images, frames);
    };
}

} // namespace fizzmere::map
