#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fizzmere {
class StorageError;
}

/// Small values that are kept between runs. Main thread only.
///
/// They live in memory and reach the data folder on Flush(), which the engine also calls on pause and after the quit
/// hooks. A key holds one value of one type; reading it as another type gives the fallback.
namespace fizzmere::KeyValueStore {

std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, std::int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string value);

/// Sets the key to the text that `make` gives, worked out only when the key is next read or the store is written,
/// for a value that changes often and costs to encode: a run of changes between two writes is encoded once. A later
/// set or delete of the key drops it.
void SetStringLater(std::string_view key, std::function<std::string()> make);

bool HasKey(std::string_view key);
std::vector<std::string> Keys();
void DeleteKey(std::string_view key);

/// Writes every change in one transaction, so a kill at any moment leaves the last complete write. A write that a
/// worker is carrying out ends first. A failure throws StorageError and keeps the changes for the next try.
void Flush();

/// Hands a copy of every change to a worker thread, which writes it as Flush does, and returns at once, so that the
/// frame does not wait for the disk. A write that is still going ends first. When the worker's write fails, its
/// changes are kept for the next write, and `failed` is called on the main thread: at the end of a later frame, or
/// in whichever of these functions comes first.
void FlushInBackground(std::function<void(const StorageError&)> failed);

/// Blocks until the worker's write, if one is going, has ended, and reports its failure.
void WaitForWrite();

/// Closes the file, which merges the log of its last writes into it, once every change is written; a change still to
/// write keeps it open. A later use opens it again.
void Close();

/// Reads the file, which otherwise happens on first use. A damaged one is set aside and the store starts empty; one
/// that merely cannot be opened throws StorageError.
void Open();
bool IsOpen();

} // namespace fizzmere::KeyValueStore
