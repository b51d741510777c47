#pragma once

#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorage.h"

namespace fizzmere::runtime {

/// A record kept as compact JSON in a stored text. Include this from source files only.
template <class T>
class LocalStorageJSONObject : public ILocalStorageObject<T>
{
public:
    explicit LocalStorageJSONObject(Ref<ILocalStorageString> localStorageString)
        : localStorageString(std::move(localStorageString))
    {}

    void Save(const T& data) override { localStorageString->Save(JsonSerializer::Encode(data)); }
    bool Exists() override { return localStorageString->Exists(); }
    void Delete() override { localStorageString->Delete(); }

    T Load() override
    {
        Decoded<T> record = JsonSerializer::Decode<T>(localStorageString->Load());
        if constexpr (fizzmere::detail::Handle<T>)
            return record ? record : New<fizzmere::detail::HandleTarget<T>>();
        else
            return record ? std::move(*record) : T();
    }

private:
    Ref<ILocalStorageString> localStorageString;
};

/// The usual way to keep a module's record: as JSON in a signed preference.
template <class T>
Ref<ILocalStorageObject<T>> SignedRecord(std::string_view domainNamespace, std::string_view key)
{
    return New<LocalStorageJSONObject<T>>(New<PlayerPrefsSignedString>(domainNamespace, key));
}

} // namespace fizzmere::runtime
