/*
 * Looks settings up by name as text, in two in-memory maps and the process environment, and parses
 * that text only when a typed getter asks for it. The getters all go through Find, which holds the
 * mutex while it searches. Both maps live in one object made on first use, which is also when the
 * shipped file is read.
 */
#include "engine/settings/Settings.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/text/Numbers.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace fizzmere::Settings {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

Values ReadFile(const std::filesystem::path& file)
{
    const auto malformed = [&](std::string_view fault) {
        return Error(ErrorKind::Format, fmt::format("The settings in '{}' {}", file.string(), fault));
    };

    // The parser's own message is left out, because it may quote a secret.
    std::optional<JsonSyntaxError> syntaxError;
    const Ref<JsonMap> document = AsJsonMap(ParseJson(Files::ReadText(file), &syntaxError));
    if (syntaxError)
        throw malformed(fmt::format("are not valid JSON at byte {}", syntaxError->position));
    if (!document)
        throw malformed("are not a JSON object");

    Values values;
    for (const auto& [name, value] : *document)
    {
        if (value.AsObject())
            throw malformed(fmt::format("give {} a list or an object", name));
        // Kept as text, so that a value from a file and one from the environment are parsed alike
        // later.
        values[name] = value.ToString();
    }
    return values;
}

Values ReadShippedFile()
{
    const std::filesystem::path file = Folders::Installation() / "settings.json";
    return Files::Exists(file) ? ReadFile(file) : Values();
}

struct Sources
{
    std::mutex mutex;
    Values set;
    Values loaded = ReadShippedFile();
};

Sources& AllSources()
{
    // A malformed shipped file throws out of the first call, and the next call tries again,
    // because a static whose initialisation threw still counts as uninitialised.
    static Sources sources;
    return sources;
}

template <class T, class Parser>
T GetParsed(std::string_view name, T fallback, Parser parse, std::string_view expected)
{
    const std::string text = Get(name);
    // A name set to empty text hides the values below it and gives the fallback here, whereas Get
    // returns the empty text.
    if (text.empty())
        return fallback;
    if (const std::optional<T> value = parse(text))
        return *value;
    throw Error(ErrorKind::Format, fmt::format("The setting {} must be {}", name, expected));
}

} // namespace

std::optional<std::string> Find(std::string_view name)
{
    Sources& sources = AllSources();
    const std::lock_guard lock(sources.mutex);
    if (const auto found = sources.set.find(name); found != sources.set.end())
        return found->second;
    if (const char* variable = std::getenv(fmt::format("FIZZMERE_{}", name).c_str()))
        return variable;
    if (const auto found = sources.loaded.find(name); found != sources.loaded.end())
        return found->second;
    return std::nullopt;
}

std::string Get(std::string_view name, std::string_view fallback)
{
    return Find(name).value_or(std::string(fallback));
}

int GetInt(std::string_view name, int fallback)
{
    return GetParsed(name, fallback, [](std::string_view text) { return TryParse<int>(text); }, "a whole number");
}

bool GetBool(std::string_view name, bool fallback)
{
    return GetParsed(name, fallback, TryParseBool, "true or false");
}

void Set(std::string_view name, std::string value)
{
    Sources& sources = AllSources();
    const std::lock_guard lock(sources.mutex);
    sources.set[std::string(name)] = std::move(value);
}

void Load(const std::filesystem::path& file)
{
    // Read before the lock is taken, so a bad file throws with nothing changed and other threads
    // need not wait for the reading.
    Values values = ReadFile(file);
    Sources& sources = AllSources();
    const std::lock_guard lock(sources.mutex);
    // Only names that the new file lacks move over: A=1 loaded over A=2 and B=3 leaves A=1 and
    // B=3.
    values.merge(sources.loaded);
    sources.loaded = std::move(values);
}

} // namespace fizzmere::Settings
