/*
 * Chooses, loads and serves the translations. InstallLocalization builds the runtime, adds the
 * formatters, loads the first usable set from the resources and hands the runtime to L. From then
 * on Get looks texts up by key, and UpdateTranslations merges later sets in through the same
 * loading function, TryLoadTranslations. The language, the store and the culture are set together,
 * so texts and number formats agree.
 */
#include "content/localization/LocalizationRuntime.h"

#include "content/localization/L.h"
#include "core/text/Text.h"
#include "engine/EngineLog.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/logging/Log.h"

namespace fizzmere::content {

namespace {

using runtime::Log;

constexpr runtime::Category LogCategory{"Localization"};

std::string ReadResource(const std::string& name)
{
    const Ref<TextAsset> file = Resources::Load<TextAsset>(name);
    return file ? file->Text() : "";
}

// Both files come from the same reader because the store pairs keys and texts by position. An
// empty file counts as absent and passes silently; only content that does not deserialize brings a
// warning.
std::optional<TranslationStore> TryLoadTranslations(LanguageCode language, const TranslationFileReader& readFile)
{
    const std::string texts = readFile(NameOf(language));
    const std::string keys = readFile("Keys");
    if (texts.empty() || keys.empty())
        return std::nullopt;

    std::optional<TranslationStore> store = TranslationStore::Deserialize(keys, texts);
    if (!store)
        EngineLog::Warning("The translation file " + NameOf(language) + " or its key list is malformed");
    return store;
}

} // namespace

void LocalizationRuntime::UpdateTranslations(const TranslationFileReader& readFile)
{
    Log::Info(LogCategory, "Received asset bundle");
    // Asks for the language already in use, so a bundle never switches languages; without a usable
    // set the loaded texts stay as they are.
    std::optional<TranslationStore> newer = TryLoadTranslations(language, readFile);
    if (!newer)
        return;
    Log::Info(LogCategory, [&] { return "Loaded language from asset bundle: " + NameOf(language); });
    // With no shipped set loaded there is nothing to merge into.
    if (translationStore)
        translationStore->Merge(std::move(*newer));
}

std::string LocalizationRuntime::Get(std::string_view sourceText, std::string_view context) const
{
    const std::string* translation =
        translationStore ? translationStore->FindTranslation(TranslationStore::GenerateKey(sourceText, context))
                         : nullptr;
    // The source text goes through the formatters as well, so an untranslated text gets its break
    // marks too.
    std::string text(translation ? *translation : sourceText);
    for (const Ref<ILanguageFormatter>& formatter : languageFormatters)
        if (formatter->DoesApplyToLanguage(language))
            text = formatter->ApplyFormatting(text);
    return text;
}

void LocalizationRuntime::LoadBestFittingTranslations()
{
    const LanguageCode detected = DetectLanguage();
    const std::vector<LanguageCode> priorities = CreatePriorityList(detected);
    Log::Info(LogCategory, [&] { return "System LanguageCode " + NameOf(detected); });
    Log::Info(LogCategory, [&] { return "Language priorities " + Join(priorities, ",", NameOf); });

    // A missing and a malformed set are both passed over: PT_BR gives way to PT, then EN. If none
    // loads, the language stays as it was.
    for (const LanguageCode candidate : priorities)
    {
        std::optional<TranslationStore> store = TryLoadTranslations(candidate, ReadResource);
        if (!store)
            continue;
        translationStore = std::move(store);
        language = candidate;
        // Follows the language that loaded, not the one detected: EN_GB that falls back to EN gets
        // the default dates, "M/d/yyyy".
        stringFormatter.SetCulture(language);
        Log::Info(LogCategory, [&] { return "Loaded language " + NameOf(language); });
        return;
    }
}

void LocalizationRuntime::AddFormatter(Ref<ILanguageFormatter> formatter)
{
    languageFormatters.push_back(std::move(formatter));
}

Ref<ILocalizationRuntime> InstallLocalization(StringFormattingOptions options)
{
    const auto localization = New<LocalizationRuntime>();
    localization->AddFormatter(New<ChineseWordWrappingFormatter>());
    localization->AddFormatter(New<JapaneseWordWrappingFormatter>());
    localization->GetStringFormatter().ApplyFormatOptions(std::move(options));
    localization->LoadBestFittingTranslations();
    // Comes after the load, so that lookups through L do not begin before it.
    L::SetRuntime(localization);
    return localization;
}

foundation::SystemBuilder LocalizationSystemBuilder()
{
    return [](StringFormattingOptions options) {
        return foundation::Publish<ILocalizationRuntime>(InstallLocalization(std::move(options)));
    };
}

} // namespace fizzmere::content
