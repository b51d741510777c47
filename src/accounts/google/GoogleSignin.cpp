#include "accounts/google/GoogleSignin.h"

#include "accounts/google/OAuthSignin.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/SystemBuilder.h"
#include "platform/google_sign_in/GoogleSignInDispatcher.h"

namespace fizzmere::accounts {

std::string WebClientId::Get()
{
    const Ref<TextAsset> text = Resources::Load<TextAsset>("WebClientId");
    const Ref<JsonMap> document = text ? ParseJsonMap(text->Text()) : nullptr;
    return document ? document->GetString("WebClientId") : "";
}

Ref<IGoogleSignin> GoogleSigninFactory::Create(GoogleSigninSetupData setupData)
{
    return OAuthSigninFactory::Create(std::move(setupData));
}

void RegisterGoogleUserType(TypeModule& module)
{
    module.Add<GoogleUser>("VelmoraModules.GoogleSignin.GoogleUser")
        .Json("DisplayName", &GoogleUser::displayName)
        .Json("FirstName", &GoogleUser::firstName)
        .Json("LastName", &GoogleUser::lastName)
        .Json("Id", &GoogleUser::id)
        .Json("Email", &GoogleUser::email)
        .Json("AccessToken", &GoogleUser::accessToken)
        .Json("PictureUrl", &GoogleUser::pictureUrl);
}

foundation::SystemBuilder GoogleSigninSystemBuilder()
{
    return [] {
        platform::GoogleSignInDispatcher::SwitchOn();
        GoogleSigninSetupData setupData{.webClientId = WebClientId::Get(),
                                        .scopes = "openid email profile",
                                        .openIdUrl = Settings::Get("GOOGLE_OPENID_URL")};
        return foundation::Publish<IGoogleSignin>(GoogleSigninFactory::Create(std::move(setupData)));
    };
}

} // namespace fizzmere::accounts
