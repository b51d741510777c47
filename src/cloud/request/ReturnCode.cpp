#include "cloud/request/ReturnCode.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::cloud {

namespace {

struct CodeInfo
{
    ReturnCode code;
    std::string_view name;
    std::string_view message;
};

using enum ReturnCode;

constexpr CodeInfo codes[] = {
    {NoErrorAlreadyLatestVersion, "NoErrorAlreadyLatestVersion"},
    {NoError, "NoError"},
    {UnexpectedError, "UnexpectedError", "Unexpected error received from server:"},
    {UnexpectedMongoDbError, "UnexpectedMongoDbError", "Unexpected mongodb related error received from server:"},
    {InvalidDeviceInContext, "InvalidDeviceInContext",
     "An invalid device was given in the context - client logic error!"},
    {InvalidUserInContext, "InvalidUserInContext", "An invalid user was given in the context - client logic error!"},
    {MissingDeviceInContext, "MissingDeviceInContext", "Device was missing from the context - client logic error!"},
    {MissingUserInContext, "MissingUserInContext", "User was missing from the context - client logic error!"},
    {InvalidOrMissingDataInBody, "InvalidOrMissingDataInBody",
     "Something was missing from the request body - client logic error!"},
    {NotLatestVersion, "NotLatestVersion", "Not latest version error received from server:"},
    {ValidationError, "ValidationError", "Validation error received from server:"},
    {AuthenticationFailed, "AuthenticationFailed"},
    {AuthenticationFailedInvalidNonce, "AuthenticationFailedInvalidNonce"},
    {AuthenticatedDataNotAllowed, "AuthenticatedDataNotAllowed",
     "Tried to access data not available for the authenticated user/device - client logic error!"},
    {InvalidFacebookAccessToken, "InvalidFacebookAccessToken", "Facebook access token was invalid:"},
    {ExternalConnectionError, "ExternalConnectionError",
     "The server was unable to reach an external source from the server:"},
    {TimedOut, "TimedOut", "Task timed out on server:"},
    {NotAllowedOperation, "NotAllowedOperation", "The current state of the object does not allow this operation:"},
    {ProfileMissing, "ProfileMissing"},
    {Incompatible, "Incompatible"},
    {ExternalIDMigrationConflict, "ExternalIDMigrationConflict"},
    {NotFound, "NotFound"},
    {DevelopmentNotImplemented, "DevelopmentNotImplemented",
     "Something was not implemented on the server - client logic error!"},
    {ClientConnectionError, "ClientConnectionError", "Client side connection error. No response received."},
};

CodeInfo InfoOf(ReturnCode code)
{
    const auto found = std::ranges::find(codes, code, &CodeInfo::code);
    return found == std::end(codes) ? CodeInfo{code} : *found;
}

} // namespace

std::string NameOf(ReturnCode code)
{
    const std::string_view name = InfoOf(code).name;
    return name.empty() ? std::to_string(static_cast<int>(code)) : std::string(name);
}

std::string GetErrorMessage(ReturnCode code, std::string_view resultText)
{
    const std::string_view message = InfoOf(code).message;
    if (message.empty())
        return fmt::format("An unknown error return code ({}) was received - client/server logic error!\n{}",
                           NameOf(code), resultText);
    return fmt::format("{}\n{}", message, code == AuthenticatedDataNotAllowed ? "" : resultText);
}

} // namespace fizzmere::cloud
