#pragma once

#include "runtime/console/ConsoleCommand.h"

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::player_state {

/// The developer console's commands for the settings document: the export, restore-from-string and to-string command
/// handlers (ExportUserSettingsCommandHandler, RestoreFromStringCommandHandler, UserSettingsToStringCommandHandler).
class UserSettingsCommands : public runtime::BaseCommandHandler
{
public:
    /// Writes "[Output]/UserSettingsExport.json" in the data folder, in the form in which the backend stores it.
    static void ExportUserSettings();
    static void RestoreFromString(const std::string& json);
    static void SettingsToString();

    static void Describe(TypeBuilder<UserSettingsCommands>& type);
};

} // namespace fizzmere::player_state
