#include "accounts/google/GoogleSigninService.h"

namespace fizzmere::accounts::google_services {
namespace {

Routine AwaitCompletion(Ref<platform::GoogleSignInTask> task)
{
    while (!task->IsCompleted())
        co_yield NextFrame;
}

} // namespace

GoogleSigninService::GoogleSigninService() : sdk(platform::GoogleSignInSdk::DefaultInstance()) {}

void GoogleSigninService::SetConfiguration(platform::GoogleSignInConfiguration configuration)
{
    sdk->SetConfiguration(std::move(configuration));
}

Routine GoogleSigninService::Login(Ref<EnumeratorResult<LoginResult>> result)
{
    const Ref<platform::GoogleSignInTask> task = sdk->SignIn();
    co_yield AwaitCompletion(task);

    LoginResult login{.cancelled = task->IsCanceled(), .faulted = task->IsFaulted()};
    if (login.faulted)
    {
        const std::vector<platform::GoogleSignInError> inner = task->InnerErrors();
        login.errorStatus = inner.empty() ? "Unknown" : platform::NameOf(inner.front().status);
        login.errorMessage = inner.empty() ? task->ErrorText() : inner.front().message;
    }
    if (!login.faulted && !login.cancelled)
        login.result = task->Result();
    result->value = std::move(login);
}

void GoogleSigninService::Logout()
{
    sdk->SignOut();
}

void GoogleSigninService::Disconnect()
{
    sdk->Disconnect();
}

Routine GoogleSigninService::Refresh(Ref<EnumeratorResult<RefreshResult>> result)
{
    const Ref<platform::GoogleSignInTask> task = sdk->SignInSilently();
    co_yield AwaitCompletion(task);

    RefreshResult refresh{.faulted = task->IsFaulted()};
    if (refresh.faulted)
    {
        const std::vector<platform::GoogleSignInError> inner = task->InnerErrors();
        if (!inner.empty())
            refresh.errorStatus = inner.front().status;
        refresh.errorMessage = inner.empty() ? task->ErrorText() : inner.front().message;
    }
    if (!refresh.faulted && !task->IsCanceled())
        refresh.result = task->Result();
    result->value = std::move(refresh);
}

} // namespace fizzmere::accounts::google_services
