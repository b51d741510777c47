#include "accounts/google/GooglePortraits.h"

#include "accounts/account/IAccount.h"
#include "content/url_caching/UrlCacher.h"
#include "content/url_caching/UrlCaching.h"
#include "engine/render/Texture.h"
#include "foundation/boot/SystemBuilder.h"

// The portrait widgets belong to the map, which asks the providers for pictures.
#include "map/avatars/UserImages.h"

namespace fizzmere::accounts {

namespace {

class GoogleUserImageProvider : public map::IUserImageProvider
{
public:
    static constexpr const char* TYPE = "google";

    explicit GoogleUserImageProvider(Ref<ImageRepository> repository) : repository(std::move(repository)) {}

    std::string Type() const override { return TYPE; }

    Routine UpdateUserImage(std::optional<std::string> id, Weak<map::IUserImageWidget> widget) override
    {
        if (IsValid(widget))
            widget->ShowLoading();

        const auto image = New<EnumeratorResult<Ref<Texture>>>();
        co_yield repository->GetImageForUser({id.value_or("")}, image);
        if (!IsValid(widget))
            co_return;
        if (image->value)
            widget->ShowTexture(image->value);
        else
            co_yield map::DefaultUserImageProvider().UpdateUserImage(id, widget);
    }

private:
    static bool IsValid(const Weak<map::IUserImageWidget>& widget) { return widget && widget->Transform(); }

    Ref<ImageRepository> repository;
};

} // namespace

ImageRepository::ImageRepository(Ref<IAccount> account, Ref<IGoogleSynchronizationFacade> google,
                                 Ref<content::IUrlCacher> cacher)
    : account(std::move(account)), google(std::move(google)), cacher(std::move(cacher))
{}

std::optional<std::string> ImageRepository::GetImageUrl(const GooglePortraits::User& user) const
{
    const std::optional<ExternalUser> me = account->GetExternalUser();
    const std::optional<GoogleUser> googleUser = google->GetCurrentGoogleUser();
    if (!me || me->id != user.Id || !googleUser || googleUser->pictureUrl.empty())
        return std::nullopt;
    return googleUser->pictureUrl;
}

Routine ImageRepository::GetImageForUser(GooglePortraits::User user, Ref<EnumeratorResult<Ref<Texture>>> result)
{
    const std::optional<std::string> url = GetImageUrl(user);
    if (!url)
        co_return;
    co_yield cacher->Cache(*url, New<EnumeratorResult<bool>>());
    if (cacher->IsCached(*url))
        result->value = cacher->LoadTextureFromCache(*url);
}

foundation::SystemBuilder GooglePortraitsSystemBuilder()
{
    return [](Ref<map::UserImageProviderRegistry> registry, Ref<content::IUrlCacherFactory> cachers,
              Ref<IAccount> account, Ref<IGoogleSynchronizationFacade> google) {
        const auto repository = New<ImageRepository>(account, google, cachers->Create("GooglePortraits"));
        registry->Register(New<GoogleUserImageProvider>(repository));
    };
}

} // namespace fizzmere::accounts
