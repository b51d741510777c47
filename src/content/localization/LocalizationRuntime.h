#pragma once

#include "content/localization/LanguageFormatter.h"
#include "content/localization/StringFormatter.h"
#include "content/localization/TranslationStore.h"
#include "core/object/Ref.h"

// The translations of the current language, as the game looks texts up in them.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::content {

/// The content of a translation file by its name without extension ("Keys", "PT_BR"); empty when there is none.
using TranslationFileReader = std::function<std::string(const std::string& name)>;

class ILocalizationRuntime : public virtual Object
{
public:
    /// N until a set of translations has loaded.
    virtual LanguageCode CurrentLanguageCode() const = 0;
    virtual StringFormatter& GetStringFormatter() = 0;

    /// Merges newer texts for the current language into the loaded set, if there is one.
    virtual void UpdateTranslations(const TranslationFileReader& readFile) = 0;

    /// The translation, or else the source text, after the language's formatters.
    virtual std::string Get(std::string_view sourceText, std::string_view context) const = 0;

    virtual void LoadBestFittingTranslations() = 0;
    virtual void AddFormatter(Ref<ILanguageFormatter> formatter) = 0;
};

class LocalizationRuntime : public ILocalizationRuntime
{
public:
    LanguageCode CurrentLanguageCode() const override { return language; }
    StringFormatter& GetStringFormatter() override { return stringFormatter; }
    void UpdateTranslations(const TranslationFileReader& readFile) override;
    std::string Get(std::string_view sourceText, std::string_view context) const override;
    void LoadBestFittingTranslations() override;
    void AddFormatter(Ref<ILanguageFormatter> formatter) override;

private:
    LanguageCode language = LanguageCode::N;
    std::optional<TranslationStore> translationStore;
    StringFormatter stringFormatter;
    std::vector<Ref<ILanguageFormatter>> languageFormatters;
};

/// Makes the runtime for the device's language and installs it in L.
Ref<ILocalizationRuntime> InstallLocalization(StringFormattingOptions options);

foundation::SystemBuilder LocalizationSystemBuilder();

} // namespace fizzmere::content
