/*
 * Holds translations by a hash of their context and source text, built from two parallel JSON
 * lists, looked up one at a time and renewed by merging.
 */
#include "content/localization/TranslationStore.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Text.h"

namespace fizzmere::content {

std::string TranslationStore::GenerateKey(std::string_view sourceText, std::string_view context)
{
    // The context comes first with nothing between; without one the key is the hash of the source
    // text alone.
    return ToUpper(ToHex(Md5(std::string(context).append(sourceText))));
}

std::optional<TranslationStore> TranslationStore::Deserialize(std::string_view keysJson, std::string_view textsJson)
{
    const Ref<JsonList> keys = AsJsonList(ParseJson(keysJson));
    const Ref<JsonList> texts = AsJsonList(ParseJson(textsJson));
    // Surplus texts are ignored, while too few would leave keys without a text.
    if (!keys || !texts || texts->Count() < keys->Count())
        return std::nullopt;

    TranslationStore store;
    for (std::size_t i = 0; i < keys->Count(); ++i)
        store.translations[keys->GetString(i)] = texts->GetString(i);
    return store;
}

const std::string* TranslationStore::FindTranslation(const std::string& key) const
{
    const auto found = translations.find(key);
    // A blank translation counts as none, so the caller shows the source text.
    return found == translations.end() || IsBlank(found->second) ? nullptr : &found->second;
}

void TranslationStore::Merge(TranslationStore newer)
{
    // merge moves over only the keys that newer lacks, so newer texts win and the rest of the old
    // ones survive.
    newer.translations.merge(translations);
    translations = std::move(newer.translations);
}

} // namespace fizzmere::content
