#pragma once

#include <optional>
#include <string>
#include <vector>

// A message that the player sends to support, with its uploaded files.

namespace fizzmere::user_support {

/// A file already uploaded to the object store.
struct UploadedFile
{
    std::string Url;
    std::string FileType;
    std::string FileName;
};

/// A message the player sends.
struct SubmitMessageData
{
    std::optional<std::string> Name;
    std::optional<std::string> Email;
    std::string Message;
    std::optional<std::string> Context;
    std::vector<UploadedFile> Files;
};

} // namespace fizzmere::user_support
