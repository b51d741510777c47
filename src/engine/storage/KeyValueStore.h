#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

bool HasKey(std::string_view key);
std::vector<std::string> Keys();
void DeleteKey(std::string_view key);

/// Writes every change in one transaction, so a kill at any moment leaves the last complete write.
/// A failure throws StorageError and keeps the changes for the next try.
void Flush();

/// Reads the file, which otherwise happens on first use. A damaged one is set aside and the store starts empty; one
/// that merely cannot be opened throws StorageError.
void Open();
bool IsOpen();

} // namespace fizzmere::KeyValueStore
