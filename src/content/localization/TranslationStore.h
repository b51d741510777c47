#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fizzmere::content {

/// The texts of one language, by key.
class TranslationStore
{
public:
    /// The upper-case MD5 of the context followed by the source text.
    static std::string GenerateKey(std::string_view sourceText, std::string_view context);

    /// Pairs two JSON lists of texts by position. Nothing when either is no such list, or texts are missing.
    static std::optional<TranslationStore> Deserialize(std::string_view keysJson, std::string_view textsJson);

    /// Null when the translation is missing or blank.
    const std::string* FindTranslation(const std::string& key) const;

    /// The newer entries replace or join these.
    void Merge(TranslationStore newer);

private:
    std::unordered_map<std::string, std::string> translations;
};

} // namespace fizzmere::content
