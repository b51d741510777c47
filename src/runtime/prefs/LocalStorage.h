#pragma once

#include "core/object/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace fizzmere::runtime {

/// A text that outlives the run.
class ILocalStorageString : public virtual Object
{
public:
    virtual void Save(const std::string& data) = 0;

    /// Saves the text that `make` gives; a store that writes later may make it only then.
    virtual void SaveLater(std::function<std::string()> make) { Save(make()); }

    /// The empty text when nothing usable is stored.
    virtual std::string Load() = 0;
    virtual bool Exists() = 0;
    virtual void Delete() = 0;

    /// The stored name, for messages about the record.
    virtual std::string Name() const = 0;
};

/// A record that outlives the run. T is a described value struct, or the Ref of a described class.
template <class T>
class ILocalStorageObject : public virtual Object
{
public:
    virtual void Save(const T& data) = 0;
    virtual bool Exists() = 0;

    /// A default record when nothing usable is stored, including a record of the wrong kind.
    virtual T Load() = 0;
    virtual void Delete() = 0;
};

/// A text in the preference store, named by its domain and key run together.
class PlayerPrefsString : public ILocalStorageString
{
public:
    PlayerPrefsString(std::string_view domainNamespace, std::string_view key);

    bool Exists() override;
    void Delete() override;
    std::string Name() const override { return key; }

protected:
    std::string key;
};

/// Reads as absent once it has been edited outside the game, though it exists until it is next loaded.
class PlayerPrefsSignedString : public PlayerPrefsString
{
public:
    using PlayerPrefsString::PlayerPrefsString;

    void Save(const std::string& data) override;
    void SaveLater(std::function<std::string()> make) override;
    std::string Load() override;
};

class PlayerPrefsUnsignedString : public PlayerPrefsString
{
public:
    using PlayerPrefsString::PlayerPrefsString;

    void Save(const std::string& data) override;
    std::string Load() override;
};

} // namespace fizzmere::runtime
