#pragma once

#include "core/Error.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorage.h"

// Records kept in the device's storage as JSON text.

namespace fizzmere::runtime {

/// Says in the log that a stored record could not be read as its type and is read as a new one.
void LogDroppedRecord(const ILocalStorageString& record, std::string_view reason);

/// The record in a stored text. Nothing for an empty text, and nothing, said in the log, for a text that is not such a
/// record: a record of another version or kind must not stop the game, and the next save replaces it.
template <class T>
Decoded<T> LoadStoredRecord(ILocalStorageString& stored)
{
    const std::string text = stored.Load();
    if (text.empty())
        return Decoded<T>();
    try
    {
        if (Decoded<T> record = JsonSerializer::Decode<T>(text))
            return record;
        LogDroppedRecord(stored, "it holds no record");
    }
    catch (const Error& error)
    {
        LogDroppedRecord(stored, error.what());
    }
    return Decoded<T>();
}

/// When a record's text is made: at each save, or only when the store is next read at the record or written, so that
/// a record that is saved often is encoded once for each write. A record of a handle is always encoded at its save.
enum class Encoding
{
    OnSave,
    Late,
};

/// A record kept as compact JSON in a stored text. Include this from source files only.
template <class T>
class LocalStorageJSONObject : public ILocalStorageObject<T>
{
public:
    explicit LocalStorageJSONObject(Ref<ILocalStorageString> localStorageString, Encoding encoding = Encoding::OnSave)
        : localStorageString(std::move(localStorageString)), encoding(encoding)
    {}

    void Save(const T& data) override
    {
        // A late record keeps a copy of what was saved, which a handle's object is not.
        if constexpr (!fizzmere::detail::Handle<T>)
            if (encoding == Encoding::Late)
                return localStorageString->SaveLater([copy = data] { return JsonSerializer::Encode(copy); });
        localStorageString->Save(JsonSerializer::Encode(data));
    }
    bool Exists() override { return localStorageString->Exists(); }
    void Delete() override { localStorageString->Delete(); }

    T Load() override
    {
        Decoded<T> record = LoadStoredRecord<T>(*localStorageString);
        if (!record)
            return Default();
        if constexpr (fizzmere::detail::Handle<T>)
            return record;
        else
            return std::move(*record);
    }

private:
    static T Default()
    {
        if constexpr (fizzmere::detail::Handle<T>)
            return New<fizzmere::detail::HandleTarget<T>>();
        else
            return T();
    }

    Ref<ILocalStorageString> localStorageString;
    Encoding encoding;
};

/// The usual way to keep a module's record: as JSON in a signed preference.
template <class T>
Ref<ILocalStorageObject<T>> SignedRecord(std::string_view domainNamespace, std::string_view key,
                                         Encoding encoding = Encoding::OnSave)
{
    return New<LocalStorageJSONObject<T>>(New<PlayerPrefsSignedString>(domainNamespace, key), encoding);
}

} // namespace fizzmere::runtime
