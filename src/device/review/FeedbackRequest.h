#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::cloud {
class IRequestFactory;
}

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::device::review {

/// Who writes to support.
class IUser : public virtual Object
{
public:
    /// The name sent with the player's messages.
    virtual std::string Name() const = 0;
};

/// The player's account name, or none while the player has no account.
class AccountSupportUser : public IUser
{
public:
    explicit AccountSupportUser(Ref<accounts::IAccount> account);

    std::string Name() const override;

private:
    Ref<accounts::IAccount> account;
};

/// A message on its way to support.
struct SubmitMessageData
{
    std::string Name;
    std::optional<std::string> Email;
    std::string Message;
    std::string Context;
    /// Names of uploaded files.
    std::vector<std::string> Files;
};

/// Posts one message as a new conversation message, with a context that tells support where it was written.
class SubmitCloudRequestWithContext : public Object
{
public:
    explicit SubmitCloudRequestWithContext(Ref<cloud::IRequestFactory> requestFactory);

    SubmitMessageData MessageData;
    Ref<JsonMap> MessageMetaData;

    Routine Execute();

    /// Known once Execute has ended; false until then.
    bool WasSuccessful() const { return succeeded; }

private:
    Ref<cloud::IRequestFactory> requestFactory;
    bool succeeded = false;
};

/// Makes the requests of support conversations.
class ICloudRequestFactory : public virtual Object
{
public:
    virtual Ref<SubmitCloudRequestWithContext> CreateSubmitWithContext() = 0;
};

class CloudRequestFactory : public ICloudRequestFactory
{
public:
    explicit CloudRequestFactory(Ref<cloud::IRequestFactory> requestFactory);

    Ref<SubmitCloudRequestWithContext> CreateSubmitWithContext() override;

private:
    Ref<cloud::IRequestFactory> requestFactory;
};

} // namespace fizzmere::device::review
