#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"

#include <optional>
#include <string>

namespace fizzmere::player_state {

/// The client of the backup service, which is apart from the game's backend. It sends one upload at a time, and reads
/// the answers itself (the BackupHttpResponseHandler).
class BackupService : public Object
{
public:
    struct Setup
    {
        std::string baseUrl;
        std::string gameId;
        std::string deviceId;
        std::string secret;
    };

    /// Told with nothing after a success, and otherwise with what went wrong; not told of an upload that finds an
    /// earlier one still being sent, nor of an answer with a return code the service does not define.
    using Callback = std::function<void(const std::optional<std::string>& error)>;

    explicit BackupService(Setup setup) : setup(std::move(setup)) {}

    void Backup(const std::string& settingsJson, Callback finished);

private:
    Routine Send(std::string compressed, Callback finished);
    std::string Sign(const std::string& compressed) const;

    Setup setup;
    bool isSending = false;
};

} // namespace fizzmere::player_state
