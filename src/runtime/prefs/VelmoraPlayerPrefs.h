#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fizzmere::runtime {

/// Small device-local values, kept in the engine's key-value store under hashed names. Main thread only.
/// A change takes effect at once; it reaches the disk some time after Save(), on pause and on quit.
class VelmoraPlayerPrefs
{
public:
    /// The store key of a name: the lower-case MD5 digest of its UTF-8 bytes.
    static const std::string& HashName(std::string_view name);

    static void SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name, bool defaultValue = false);
    static void SetInt(std::string_view name, int value);
    static int GetInt(std::string_view name, int defaultValue = 0);
    static void SetString(std::string_view name, const std::string& value);
    static std::string GetString(std::string_view name, const std::string& defaultValue = {});

    /// Stores the value followed by a signature over value and name.
    static void SetSignedString(std::string_view name, const std::string& value);

    /// The same with the value that `make` gives, made and signed only when the store is next read at this name or
    /// written, for a value that is set often.
    static void SetSignedStringLater(std::string_view name, std::function<std::string()> make);

    /// A value whose signature does not match is deleted, with a warning.
    static std::string GetSignedString(std::string_view name, const std::string& defaultValue = {});

    static void SetSecuredString(std::string_view name, const std::string& value) { SetSignedString(name, value); }
    static std::string GetSecuredString(std::string_view name, const std::string& defaultValue = {})
    {
        return GetSignedString(name, defaultValue);
    }

    static bool HasKey(std::string_view name);
    static void DeleteKey(std::string_view name);

    /// Marks the store for the next late-frame write.
    static void Save();

    /// Writes the store within this call, for a value that must survive a crash in the next moment.
    static void WriteNow();

    /// Starts the same write on a worker and returns at once, for a value that must survive a crash from a moment a
    /// little later on, before which WaitForWrite is called. The frame pays only for making the values, not for the
    /// disk.
    static void WriteInBackground();

    /// Returns once the write that a worker is carrying out, if any, is on the disk or has failed; a failure keeps the
    /// changes for the next write, as WriteNow does.
    static void WaitForWrite();

    /// Starts the late-frame writes, which a worker carries out so that the frame does not wait for the disk. They
    /// wait while `pauseSave`, if there is one, returns true.
    static void Configure(std::function<bool()> pauseSave, int minimumSecondsBetweenSaves);
    static void SaveLate();
    static void SaveOnPause(bool pauseStatus);
};

} // namespace fizzmere::runtime
