#pragma once

#include "analytics/pipeline/EventDefinition.h"
#include "core/OrderedMap.h"

#include <filesystem>

namespace fizzmere::analytics {

/// The schemata of every event of the game by name, as the shipped definitions file holds them. The game only reads
/// the file; the authoring side adds the schemata and writes it.
class EventDefinitionRepository : public Object
{
public:
    static constexpr std::string_view EVENT_DEFINITIONS_LOCATION_RESOURCE_PATH = "VelmoraAnalytics/EventDefinitions";

    /// Where the authoring side writes the file, below the project's folder.
    static constexpr std::string_view EVENT_DEFINITIONS_LOCATION_PROJECT_PATH =
        "assets/VelmoraAnalytics/EventDefinitions.txt";

    /// Null for a name the file does not define.
    const EventDefinition* GetEventDefinition(std::string_view eventName) const;
    const OrderedMap<std::string, EventDefinition>& GetAll() const { return schemata; }

    /// Replaces the schemata with the shipped file's. A missing or blank file leaves them empty, with a warning.
    void LoadFromDisk();

    /// A name that is already there is an error.
    void AddSchema(EventDefinition definition);

    /// Compact JSON, as the file holds it.
    std::string ToJsonText() const;

    /// Writes the file below the project's folder, making its folder when needed.
    void WriteToDisk(const std::filesystem::path& projectFolder) const;

    /// Deletes the file's folder below the project's folder, with its contents.
    static void Delete(const std::filesystem::path& projectFolder);

    /// Replaces the schemata with those of a definitions text.
    void Read(std::string_view text);

private:
    OrderedMap<std::string, EventDefinition> schemata;
};

} // namespace fizzmere::analytics
