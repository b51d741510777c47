#pragma once

#include "core/Error.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace fizzmere {

/// The database behind the key-value store: one table of keys and values. Failures throw StorageError, or Damaged.
///
/// A write is appended to the file's log (StoreLog) and reaches the disk with a single sync; the log is merged into
/// the file when Merge asks for it, and when the file is closed.
class StoreFile
{
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// The file is there, but is not a sound store.
    struct Damaged : Error
    {
        using Error::Error;
    };

    /// Makes the file if it is missing. Where its log cannot be made or opened (a read-only folder, a full disk), the
    /// file is read as it is, and each write first tries again to open it for writing.
    explicit StoreFile(std::filesystem::path path);

    Values ReadAll();

    /// The entries of a damaged file that can still be read, up to the first that cannot. Never throws.
    static Values ReadWhatIsLeft(const std::filesystem::path& path);

    /// Stores the values of these keys, and deletes those that have none: all of them, or on failure none.
    void Write(const std::set<std::string>& keys, const Values& values);

    /// Merges the log into the file once it holds at least this many pages. A merge that fails is tried again at the
    /// next call, and is no failure of the writes, which are on the disk already.
    void Merge(int pages);

    /// Why the file is only read, if it is.
    const std::string& ReadOnlyReason() const { return readOnlyReason; }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    void OpenForWriting();
    void OpenForReading();
    void CheckIntegrity();
    Statement Prepare(const char* sql);
    void Execute(const char* sql);

    /// The statements of a write, made at the first.
    struct WriteStatements
    {
        Statement replace;
        Statement remove;
        Statement begin;
        Statement commit;
    };

    /// True while there is a row.
    bool Step(const Statement& statement);
    /// Steps a statement that is kept, and resets it for its next use.
    void Run(const Statement& statement);
    void Check(int result);
    [[noreturn]] void ThrowDamaged(std::string_view reason) const;

    std::filesystem::path path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    /// After the database, so that they are let go before it is closed.
    std::unique_ptr<WriteStatements> writing;
    std::string readOnlyReason;
    int loggedPages = 0;
};

} // namespace fizzmere
