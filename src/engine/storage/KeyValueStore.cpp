#include "engine/storage/KeyValueStore.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/StoreFile.h"
#include "engine/storage/StoreLog.h"
#include "engine/workers/Workers.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace fizzmere::KeyValueStore {
namespace {

/// The log is merged into the file by a write on the main thread once it holds this many pages (about a write's
/// worth a few times a level), which keeps its reading at the next start short; a worker's write merges it only when
/// no write on the main thread has come for long.
constexpr int MergedAtOnce = 200;
constexpr int MergedInBackground = 1000;

/// The changes that a worker writes, copied when the write began.
struct BackgroundWrite
{
    std::set<std::string> keys;
    StoreFile::Values values;
    std::function<void(const StorageError&)> failed;
    std::exception_ptr failure;
    Ref<WorkerTask> task;
};

struct Store
{
    explicit Store(const std::filesystem::path& path) : file(path), values(file.ReadAll()) {}

    /// While a background write is going, only its worker uses the file.
    StoreFile file;
    StoreFile::Values values;
    std::set<std::string> changedKeys;
    std::unique_ptr<BackgroundWrite> write;

    /// The values set for later, which the values take in at the key's next use.
    std::map<std::string, std::function<std::string()>, std::less<>> later;
};

std::unique_ptr<Store> store;

/// Takes the ended background write back on the main thread.
void EndWrite()
{
    const std::unique_ptr<BackgroundWrite> write = std::move(store->write);
    if (!write->failure)
        return;
    store->changedKeys.insert(write->keys.begin(), write->keys.end());
    // Any other error, such as a file found damaged, escapes as it would from a write on the main thread.
    EngineLog::Guard([&write] {
        try
        {
            std::rethrow_exception(write->failure);
        }
        catch (const StorageError& error)
        {
            if (write->failed)
                write->failed(error);
            else
                EngineLog::Warning(error.Message());
        }
    });
}

void EndWriteIfDone()
{
    if (store && store->write && store->write->task->HasFinished())
        EndWrite();
}

std::filesystem::path SetAside(const std::filesystem::path& file)
{
    const std::filesystem::path target = Files::SetAside(file);
    // The log and its index go with it, or the new file would take in the old file's last writes.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (const std::string beside = file.string() + suffix; Files::Exists(beside))
            Files::Move(beside, target.string() + suffix);
    return target;
}

Store& Opened()
{
    Open();
    return *store;
}

void Set(std::string_view key, StoreFile::Value value);

/// A value made may itself set a key for later, so each is taken out before it is made.
void MakeLater(std::map<std::string, std::function<std::string()>, std::less<>>::iterator entry)
{
    const std::function<std::string()> make = std::move(entry->second);
    const std::string key = entry->first;
    store->later.erase(entry);
    Set(key, make());
}

/// The store as it is with its values for later.
Store& Current(std::string_view key)
{
    Store& opened = Opened();
    if (const auto entry = opened.later.find(key); entry != opened.later.end())
        MakeLater(entry);
    return opened;
}

void MakeAllLater()
{
    while (store && !store->later.empty())
        MakeLater(store->later.begin());
}

template <class T, class Fallback>
T Get(std::string_view key, Fallback fallback)
{
    const auto& values = Current(key).values;
    const auto found = values.find(key);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : T(fallback);
}

void Set(std::string_view key, StoreFile::Value value)
{
    const auto [entry, isNew] = Opened().values.try_emplace(std::string(key));
    if (const auto later = store->later.find(key); later != store->later.end())
        store->later.erase(later);
    if (!isNew && entry->second == value)
        return;
    entry->second = std::move(value);
    store->changedKeys.emplace(key);
}

} // namespace

std::int32_t GetInt(std::string_view key, std::int32_t fallback)
{
    return Get<std::int32_t>(key, fallback);
}

float GetFloat(std::string_view key, float fallback)
{
    return Get<float>(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    return Get<std::string>(key, fallback);
}

void SetInt(std::string_view key, std::int32_t value)
{
    Set(key, value);
}

void SetFloat(std::string_view key, float value)
{
    Set(key, value);
}

void SetString(std::string_view key, std::string value)
{
    Set(key, std::move(value));
}

void SetStringLater(std::string_view key, std::function<std::string()> make)
{
    Store& opened = Opened();
    if (const auto entry = opened.later.find(key); entry != opened.later.end())
        entry->second = std::move(make);
    else
        opened.later.emplace(std::string(key), std::move(make));
}

bool HasKey(std::string_view key)
{
    return Opened().values.contains(key) || store->later.contains(key);
}

std::vector<std::string> Keys()
{
    Opened();
    MakeAllLater();
    std::vector<std::string> keys;
    for (const auto& [key, value] : Opened().values)
        keys.push_back(key);
    return keys;
}

void DeleteKey(std::string_view key)
{
    if (const auto later = Opened().later.find(key); later != store->later.end())
        store->later.erase(later);
    if (store->values.erase(std::string(key)) > 0)
        store->changedKeys.emplace(key);
}

void Flush()
{
    WaitForWrite();
    MakeAllLater();
    if (!store || store->changedKeys.empty())
        return;
    store->file.Write(store->changedKeys, store->values);
    store->changedKeys.clear();
    store->file.Merge(MergedAtOnce);
}

void FlushInBackground(std::function<void(const StorageError&)> failed)
{
    [[maybe_unused]] static const bool isPolled = [] {
        Engine::AddFrameStep(FramePhase::End, EndWriteIfDone);
        return true;
    }();
    WaitForWrite();
    MakeAllLater();
    if (!store || store->changedKeys.empty())
        return;

    auto write = std::make_unique<BackgroundWrite>();
    write->keys = std::exchange(store->changedKeys, {});
    for (const std::string& key : write->keys)
        if (const auto found = store->values.find(key); found != store->values.end())
            write->values.insert(*found);
    write->failed = std::move(failed);
    write->task = Workers::Run([file = &store->file, write = write.get()] {
        try
        {
            file->Write(write->keys, write->values);
            file->Merge(MergedInBackground);
        }
        catch (...)
        {
            write->failure = std::current_exception();
        }
    });
    store->write = std::move(write);
}

void WaitForWrite()
{
    if (!store || !store->write)
        return;
    store->write->task->Wait();
    EndWrite();
}

void Open()
{
    if (store)
        return;

    Files::CreateFolder(Folders::Data());
    const std::filesystem::path path = Folders::Data() / "store.db";
    if (const auto lost = StoreLog::LostWrites(path))
        EngineLog::Warning(fmt::format("The saved data in '{}' lost its last writes: {}. It goes on from the last "
                                       "write before them.",
                                       path.string(), *lost));
    try
    {
        store = std::make_unique<Store>(path);
        if (const std::string& reason = store->file.ReadOnlyReason(); !reason.empty())
            EngineLog::Warning(fmt::format("{}. It is read as it is, and each write tries again.", reason));
    }
    catch (const StoreFile::Damaged& damage)
    {
        StoreFile::Values kept = StoreFile::ReadWhatIsLeft(path);
        EngineLog::Warning(fmt::format("{}. It is kept as '{}', and the {} entries that could still be read go on.",
                                       damage.Message(), SetAside(path).string(), kept.size()));
        store = std::make_unique<Store>(path);
        for (auto& [key, value] : kept)
            Set(key, std::move(value));
        // At once, since the file that held them has just been set aside.
        try
        {
            Flush();
        }
        catch (const StorageError& error)
        {
            EngineLog::Warning(error.Message());
        }
    }
}

void Close()
{
    WaitForWrite();
    if (store && store->changedKeys.empty() && store->later.empty())
        store.reset();
}

bool IsOpen()
{
    return store != nullptr;
}

} // namespace fizzmere::KeyValueStore
