/*
 * Offers the settings document on the developer console: export to a file, restore from text and
 * print to the log. The commands are static and hold no state; they reach the settings through
 * UserSettingsManager::Instance(), so a manager must exist when one runs.
 */
#include "player_state/settings/UserSettingsCommands.h"

#include "core/json/JsonText.h"
#include "core/types/TypeBuilder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "player_state/settings/UserSettingsManager.h"

namespace fizzmere::player_state {

void UserSettingsCommands::ExportUserSettings()
{
    const SettingsTables tables = UserSettingsManager::Instance()->UserSettingsToHashTable();
    // Wraps the two halves in the outer fields of a backend document. The ids and version numbers
    // are fixed values, not the player's.
    const Ref<JsonMap> document = JsonMap::Of({
        {"_id", "000000000000000000000001"},
        {"privateSettings", tables.privateSettings},
        {"publicSettings", tables.publicSettings},
        {"user", "000000000000000000000002"},
        {"version", 0},
        {"__v", 0},
    });

    const std::filesystem::path folder = Folders::Persistent() / "[Output]";
    // The folder has to be there before the file is written into it.
    Files::CreateFolder(folder);
    Files::Write(folder / "UserSettingsExport.json", WriteJson(document, true));
}

void UserSettingsCommands::RestoreFromString(const std::string& json)
{
    // Text without both halves changes nothing, since Restore refuses it. A successful restore
    // also saves.
    UserSettingsManager::Instance()->Restore(SettingsTables::Parse(json));
}

void UserSettingsCommands::SettingsToString()
{
    Log(WriteJson(UserSettingsManager::Instance()->UserSettingsToHashTable().ToJson()));
}

void UserSettingsCommands::Describe(TypeBuilder<UserSettingsCommands>& type)
{
    using runtime::ConsoleCommand;
    // The type has only static methods, so it is described as a holder, and each method carries
    // its console command as an attribute.
    type.Name("VelmoraModules.UserSettings.UserSettingsCommands")
        .StaticHolder()
        .Method("ExportUserSettings", &ExportUserSettings,
                ConsoleCommand{"UserSettings", "ExportUserSettings", "Export user settings to a file"})
        .Method("RestoreFromString", &RestoreFromString,
                ConsoleCommand{"UserSettings", "RestoreFromString", "Restores user settings from a string"})
        .Method("SettingsToString", &SettingsToString,
                ConsoleCommand{"UserSettings", "SettingsToString", "Prints user settings as a string"});
}

} // namespace fizzmere::player_state
