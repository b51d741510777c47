#pragma once

#include <string>
#include <string_view>

// The game web service's return codes.

namespace fizzmere::cloud {

/// A negative code is a failure. The server may send codes that are not listed here.
enum class ReturnCode : int
{
    NoErrorAlreadyLatestVersion = 1,
    NoError = 0,
    UnexpectedError = -1,
    UnexpectedMongoDbError = -2,
    InvalidDeviceInContext = -3,
    InvalidUserInContext = -4,
    MissingDeviceInContext = -5,
    MissingUserInContext = -6,
    InvalidOrMissingDataInBody = -7,
    NotLatestVersion = -8,
    ValidationError = -9,
    AuthenticationFailed = -10,
    AuthenticationFailedInvalidNonce = -11,
    AuthenticatedDataNotAllowed = -12,
    InvalidFacebookAccessToken = -13,
    ExternalConnectionError = -14,
    TimedOut = -15,
    NotAllowedOperation = -18,
    ProfileMissing = -19,
    Incompatible = -20,
    ExternalIDMigrationConflict = -21,
    NotFound = -404,
    DevelopmentNotImplemented = -1000,
    ClientConnectionError = -10000,
};

/// The code's name, or its number when it has none.
std::string NameOf(ReturnCode code);

std::string GetErrorMessage(ReturnCode code, std::string_view resultText);

} // namespace fizzmere::cloud
