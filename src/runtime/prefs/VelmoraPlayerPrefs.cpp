/*
 * Keeps values in the engine's key-value store under hashed names and controls when that store
 * goes to disk. Setters change the store, while Save only raises a flag; SaveLate, run from the
 * LateUpdate of a component that Configure creates, turns the flag into a background write once
 * enough time has passed. Signed strings end in an HMAC keyed with the game's secret, and
 * signatures made or checked in this run are remembered to spare repeated signing. The flag, the
 * timing and the remembered signatures are shared without locks.
 */
#include "runtime/prefs/VelmoraPlayerPrefs.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/types/TypeRegistry.h"
#include "engine/EngineLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageError.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

#include <map>

namespace fizzmere::runtime {
namespace {

// HMAC-SHA256 gives 32 bytes and hex takes two characters for each, hence 64. Signed and
// GetSignedString both split stored text by this length, so it must change together with Sign.
constexpr std::size_t signatureLength = 64;

struct LateWrites
{
    bool savePending = false;
    DateTime lastLateUpdateSave;
    int minimumSecondsBetweenSaves = 10;
    std::function<bool()> pauseSave;
};

LateWrites lateWrites;

bool CanSaveLate()
{
    // While the callback holds writes up, savePending stays set, so the write is only put off.
    if (lateWrites.pauseSave && lateWrites.pauseSave())
        return false;
    // Without its sign, so that a clock that was set back does not hold the writes up until it has caught up.
    const TimeSpan elapsed = (Clock::UtcNow() - lateWrites.lastLateUpdateSave).Duration();
    // With a minimum of 10, a gap of exactly 10 seconds still waits and 11 passes. A clock set
    // back by an hour gives 3600 and passes at once.
    return elapsed.TotalSeconds() > lateWrites.minimumSecondsBetweenSaves;
}

class VelmoraPlayerPrefsLifecycle : public Component
{
    void LateUpdate() override { VelmoraPlayerPrefs::SaveLate(); }
    void OnPause(bool paused) override { VelmoraPlayerPrefs::SaveOnPause(paused); }
};

/// By name, since the constants belong to the game and this module serves any game.
std::string GetGameSecret()
{
    const Type* constants = TypeRegistry::Global().Find("Constants");
    if (!constants)
        throw Error("Could not find Constants!");
    const Member* secret = constants->FindMember("SHARED_GAME_SECRET");
    if (!secret)
    {
        throw Error("Could not find the field SHARED_GAME_SECRET in Constants! This field is required for "
                    "VelmoraPrefs to work.");
    }
    return secret->Get({}).Get<std::string>();
}

/// A full disk must not stop the game; the store keeps its changes for the next write.
void KeepForTheNextWrite(const StorageError& error)
{
    EngineLog::Warning(error.Message());
    // SaveLate lowers the flag before it starts a write. Without raising it again here, a failed
    // late write would not be retried until something else called Save.
    VelmoraPlayerPrefs::Save();
}

/// The signature that this run last made or checked for each record, and the secret of them: a record saved again as
/// it is stored keeps its signature instead of being signed again. One whose stored signature this run did not make or
/// check is signed anew.
struct VouchedSignatures
{
    std::string secret;
    std::map<std::string, std::string, std::less<>> byName;

    std::map<std::string, std::string, std::less<>>& For(const std::string& currentSecret)
    {
        // Signatures made with another secret would not match under this one, so they are all
        // dropped.
        if (secret != currentSecret)
        {
            byName.clear();
            secret = currentSecret;
        }
        return byName;
    }
};

VouchedSignatures vouched;

std::string Sign(std::string_view value, std::string_view name, const std::string& secret)
{
    // The name is signed along with the value: "5" saved as "Coins" is signed as "5Coins", so the
    // same stored text placed under "Gems" does not match.
    return ToHex(HmacSha256(secret, std::string(value).append(name)));
}

/// The value with its signature.
std::string Signed(std::string_view name, std::string value)
{
    const std::string secret = GetGameSecret();
    auto& signatures = vouched.For(secret);
    const std::string stored = KeyValueStore::GetString(VelmoraPlayerPrefs::HashName(name));
    // For a value of 10 characters the stored text must be 74 long, with the value at 0 to 9 and
    // the remembered signature from 10 on. The length is tested first because compare throws when
    // its start lies past the end.
    if (const auto found = signatures.find(name); found != signatures.end() &&
                                                  stored.size() == value.size() + signatureLength &&
                                                  stored.compare(0, value.size(), value) == 0 &&
                                                  stored.compare(value.size(), signatureLength, found->second) == 0)
        return stored;
    std::string signature = Sign(value, name, secret);
    value += signature;
    // Comes after the append, since the move gives the signature's text away.
    signatures.insert_or_assign(std::string(name), std::move(signature));
    return value;
}

} // namespace

const std::string& VelmoraPlayerPrefs::HashName(std::string_view name)
{
    // Each name is hashed once. Entries are never erased and map nodes do not move, so the
    // returned reference stays valid as the map grows.
    static std::map<std::string, std::string, std::less<>> hashLookup;
    const auto found = hashLookup.find(name);
    return (found != hashLookup.end() ? found : hashLookup.emplace(name, ToHex(Md5(name))).first)->second;
}

void VelmoraPlayerPrefs::SetBool(std::string_view name, bool value)
{
    SetInt(name, value ? 1 : 0);
}

bool VelmoraPlayerPrefs::GetBool(std::string_view name, bool defaultValue)
{
    // Only a stored 1 reads as true; a 2 reads as false.
    return GetInt(name, defaultValue ? 1 : 0) == 1;
}

void VelmoraPlayerPrefs::SetInt(std::string_view name, int value)
{
    KeyValueStore::SetInt(HashName(name), value);
}

int VelmoraPlayerPrefs::GetInt(std::string_view name, int defaultValue)
{
    return KeyValueStore::GetInt(HashName(name), defaultValue);
}

void VelmoraPlayerPrefs::SetString(std::string_view name, const std::string& value)
{
    KeyValueStore::SetString(HashName(name), value);
}

std::string VelmoraPlayerPrefs::GetString(std::string_view name, const std::string& defaultValue)
{
    return KeyValueStore::GetString(HashName(name), defaultValue);
}

void VelmoraPlayerPrefs::SetSignedString(std::string_view name, const std::string& value)
{
    SetString(name, Signed(name, value));
}

void VelmoraPlayerPrefs::SetSignedStringLater(std::string_view name, std::function<std::string()> make)
{
    // The callback owns a copy of the name, because the text behind the view may be gone when it
    // runs.
    KeyValueStore::SetStringLater(HashName(name),
                                  [make = std::move(make), name = std::string(name)] { return Signed(name, make()); });
}

std::string VelmoraPlayerPrefs::GetSignedString(std::string_view name, const std::string& defaultValue)
{
    const std::string stored = GetString(name);
    // Covers an absent record too, and returns without warning or deletion. Exactly 64 characters
    // is a signed empty value and goes on to the check.
    if (stored.size() < signatureLength)
        return defaultValue;

    std::string value = stored.substr(0, stored.size() - signatureLength);
    const std::string secret = GetGameSecret();
    if (std::string signature = Sign(value, name, secret); SecretsEqual(stored.substr(value.size()), signature))
    {
        // Lets Signed reuse this signature if the same value is saved again. Only a signature that
        // has just matched may be remembered.
        vouched.For(secret).insert_or_assign(std::string(name), std::move(signature));
        return value;
    }
    EngineLog::Warning(
        fmt::format("The saved record {} is damaged: its signature does not match. It starts afresh.", name));
    // With the record gone, the next load does not repeat the warning and HasKey no longer reports
    // it.
    DeleteKey(name);
    return defaultValue;
}

bool VelmoraPlayerPrefs::HasKey(std::string_view name)
{
    return KeyValueStore::HasKey(HashName(name));
}

void VelmoraPlayerPrefs::DeleteKey(std::string_view name)
{
    KeyValueStore::DeleteKey(HashName(name));
}

void VelmoraPlayerPrefs::Save()
{
    lateWrites.savePending = true;
}

void VelmoraPlayerPrefs::WriteNow()
{
    try
    {
        KeyValueStore::Flush();
    }
    catch (const StorageError& error)
    {
        KeepForTheNextWrite(error);
    }
}

void VelmoraPlayerPrefs::WriteInBackground()
{
    try
    {
        // A failure can arrive through the callback or as an exception from the call itself; both
        // end in KeepForTheNextWrite.
        KeyValueStore::FlushInBackground(KeepForTheNextWrite);
    }
    catch (const StorageError& error)
    {
        KeepForTheNextWrite(error);
    }
}

void VelmoraPlayerPrefs::WaitForWrite()
{
    try
    {
        KeyValueStore::WaitForWrite();
    }
    catch (const StorageError& error)
    {
        KeepForTheNextWrite(error);
    }
}

void VelmoraPlayerPrefs::Configure(std::function<bool()> pauseSave, int minimumSecondsBetweenSaves)
{
    lateWrites.pauseSave = std::move(pauseSave);
    lateWrites.minimumSecondsBetweenSaves = minimumSecondsBetweenSaves;

    // Every call creates another object with its own component, so call this once.
    const Weak<SceneObject> object = SceneObject::Create("VelmoraPlayerPrefsLifecycle");
    object->KeepAcrossScenes();
    object->AddComponent<VelmoraPlayerPrefsLifecycle>();
}

void VelmoraPlayerPrefs::SaveLate()
{
    // The flag is tested first, so a frame with nothing to save neither reads the clock nor runs
    // the pause callback.
    if (!lateWrites.savePending || !CanSaveLate())
        return;
    // Time and flag are set before the write starts, so that a failure can raise the flag again
    // without it being cleared here, and the retry waits for the full interval.
    lateWrites.lastLateUpdateSave = Clock::UtcNow();
    lateWrites.savePending = false;
    KeyValueStore::FlushInBackground(KeepForTheNextWrite);
}

void VelmoraPlayerPrefs::SaveOnPause(bool pauseStatus)
{
    if (!pauseStatus)
        return;
    EngineLog::Info("VelmoraPlayerPrefsLifecycle::OnPause: saved the preferences to disk");
    // Ignores the interval and the pause callback and writes within this call, since a paused game
    // may be ended before another frame runs.
    WriteNow();
}

} // namespace fizzmere::runtime
