#include "analytics/pipeline/EventDefinitionRepository.h"

#include "analytics/client/ApplicationData.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Text.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

const EventDefinition* EventDefinitionRepository::GetEventDefinition(std::string_view eventName) const
{
    const auto found = schemata.find(std::string(eventName));
    return found == schemata.end() ? nullptr : &found->second;
}

void EventDefinitionRepository::LoadFromDisk()
{
    const Ref<TextAsset> file = Resources::Load<TextAsset>(EVENT_DEFINITIONS_LOCATION_RESOURCE_PATH);
    if (!file || Trim(file->Text()).empty())
    {
        runtime::Log::Warning(LogCategory, "Failed to load event map");
        return;
    }
    Read(file->Text());
}

void EventDefinitionRepository::Read(std::string_view text)
{
    const Ref<JsonMap> map = ParseJsonMap(text)->GetMap("map");
    if (!map)
        throw Error("The event definitions hold no \"map\"");

    OrderedMap<std::string, EventDefinition> read;
    for (const std::string& name : map->Keys())
    {
        const Ref<JsonMap> json = map->GetMap(name);
        if (!json)
            throw Error(fmt::format("The event definition {} is no record", name));
        read[name] = EventDefinition::FromJson(*json);
    }
    schemata = std::move(read);
}

void EventDefinitionRepository::AddSchema(EventDefinition definition)
{
    if (schemata.contains(definition.eventName))
        throw Error(ErrorKind::Argument, "Two event definitions have the name " + definition.eventName);
    std::string name = definition.eventName;
    schemata.emplace(std::move(name), std::move(definition));
}

std::string EventDefinitionRepository::ToJsonText() const
{
    const auto map = New<JsonMap>();
    for (const auto& [name, definition] : schemata)
        map->Set(name, definition.ToJson());
    return WriteJson(JsonMap::Of({{"map", map}}));
}

void EventDefinitionRepository::WriteToDisk(const std::filesystem::path& projectFolder) const
{
    const std::filesystem::path file = projectFolder / EVENT_DEFINITIONS_LOCATION_PROJECT_PATH;
    Files::CreateFolder(file.parent_path());
    Files::Write(file, ToJsonText());
}

void EventDefinitionRepository::Delete(const std::filesystem::path& projectFolder)
{
    const std::filesystem::path folder = (projectFolder / EVENT_DEFINITIONS_LOCATION_PROJECT_PATH).parent_path();
    if (Files::FolderExists(folder))
        Files::DeleteFolder(folder, true);
}

} // namespace fizzmere::analytics
