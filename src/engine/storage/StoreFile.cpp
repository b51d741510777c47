/*
 * Keeps key-value pairs in one SQLite table, read whole into memory and written back as sets of
 * changed keys, one transaction per Write. The constructor opens the file for writing and falls
 * back to reading it as it is; the next Write then tries to open it for writing again. Results
 * from SQLite pass through Check, which throws Damaged for an unusable file and StorageError for
 * other failures, except where a failure is deliberately let pass, as in Merge and ReadWhatIsLeft.
 */
#include "engine/storage/StoreFile.h"

#include "engine/storage/StorageError.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

namespace fizzmere {
namespace {

std::string ReadText(sqlite3_stmt* row, int column)
{
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row, column));
    // A zero-length value can come with a null pointer; both ends are then equal and the string is
    // empty.
    return {text, text + sqlite3_column_bytes(row, column)};
}

StoreFile::Value ReadValue(sqlite3_stmt* row, int column)
{
    switch (sqlite3_column_type(row, column))
    {
    case SQLITE_INTEGER: return sqlite3_column_int(row, column);
    case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row, column));
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN(); // How SQLite stores a NaN.
    default: return ReadText(row, column);
    }
}

int Bind(sqlite3_stmt* statement, int index, std::int32_t value)
{
    return sqlite3_bind_int(statement, index, value);
}

int Bind(sqlite3_stmt* statement, int index, float value)
{
    // Widening to double is exact, so ReadValue's narrowing gives back the same float.
    return sqlite3_bind_double(statement, index, value);
}

int Bind(sqlite3_stmt* statement, int index, const std::string& value)
{
    // SQLITE_STATIC makes no copy: the string must stay alive and unchanged until the statement
    // has run.
    return sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

StorageFault FaultOf(int result, int systemError)
{
    // Asked first, since SQLite can report a full disk as a general input/output error.
    if (systemError == ENOSPC || systemError == EDQUOT)
        return StorageFault::NoSpace;
    switch (result)
    {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY: return StorageFault::AccessDenied;
    case SQLITE_FULL: return StorageFault::NoSpace;
    default: return StorageFault::Other;
    }
}

/// The file as a URI that opens it as it is, without its log, which a read-only folder or a full disk cannot give.
std::string ReadAsItIs(const std::filesystem::path& path)
{
    // Other bytes are escaped, so that a "?" or "#" in a name does not end the path: "/a b"
    // becomes "file:/a%20b?immutable=1".
    std::string uri = "file:";
    for (const char c : path.string())
        if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/-._~", c))
            uri += c;
        else
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    return uri + "?immutable=1";
}

// SQLite calls this after a commit with the log's total length in pages, so the count is replaced,
// not added to.
int CountPages(void* pages, sqlite3*, const char*, int logged)
{
    *static_cast<int*>(pages) = logged;
    return SQLITE_OK;
}

} // namespace

StoreFile::StoreFile(std::filesystem::path file) : path(std::move(file)), database(nullptr, sqlite3_close)
{
    try
    {
        OpenForWriting();
    }
    catch (const StorageError& error)
    {
        try
        {
            OpenForReading();
        }
        catch (const Error&)
        {
            // Neither mode works, so the first failure is the one reported. A bare throw would
            // pass on the second.
            throw error;
        }
        readOnlyReason = error.Message();
    }
}

void StoreFile::OpenForWriting()
{
    // The statements belong to the old connection, which sqlite3_close refuses to close while they
    // exist.
    writing.reset();
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(path.c_str(), &opened);
    // SQLite usually gives a handle even when opening fails. It is stored before the check so that
    // it gets closed and Check can read its message.
    database.reset(opened);
    Check(result);
    // Until the file is known to be sound, closing it leaves the file and its log as they were found.
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A write is appended to the log and synced once; the file is synced only when the log is merged into it. A file
    // that cannot take a log, being read-only, keeps its journal.
    sqlite3_exec(database.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    Execute("PRAGMA synchronous=FULL");
    // Setting this hook replaces SQLite's automatic merging, which leaves the timing to Merge().
    // The hook keeps the address of loggedPages.
    sqlite3_wal_hook(database.get(), CountPages, &loggedPages);
    // The value column has no declared type, so SQLite keeps the type that was bound: 2.0f comes
    // back as a float, not an integer.
    Execute("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value)");
    CheckIntegrity();
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void StoreFile::OpenForReading()
{
    writing.reset();
    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open_v2(ReadAsItIs(path).c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    database.reset(opened);
    Check(result);
    // Opening alone does not read the file. This does, and fails if the table is missing.
    Execute("SELECT 1 FROM entries LIMIT 1");
    CheckIntegrity();
}

void StoreFile::CheckIntegrity()
{
    const Statement check = Prepare("PRAGMA integrity_check(1)");
    if (!Step(check) || ReadText(check.get(), 0) != "ok")
        ThrowDamaged("it fails its integrity check");
}

StoreFile::Values StoreFile::ReadAll()
{
    Values values;
    const Statement select = Prepare("SELECT key, value FROM entries");
    while (Step(select))
        values.emplace(ReadText(select.get(), 0), ReadValue(select.get(), 1));
    return values;
}

// Takes what it can and reports no SQLite error: a file that cannot be opened or queried gives an
// empty result, and the first failed step ends the loop with the rows read so far.
StoreFile::Values StoreFile::ReadWhatIsLeft(const std::filesystem::path& path)
{
    Values values;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(opened, sqlite3_close);
    sqlite3_stmt* prepared = nullptr;
    if (result != SQLITE_OK ||
        sqlite3_prepare_v2(database.get(), "SELECT key, value FROM entries", -1, &prepared, nullptr) != SQLITE_OK)
        return values;

    // Declared after the connection, so it is finalized before the connection closes.
    const Statement select(prepared, sqlite3_finalize);
    while (sqlite3_step(select.get()) == SQLITE_ROW)
        if (sqlite3_column_type(select.get(), 0) == SQLITE_TEXT)
            values.insert_or_assign(ReadText(select.get(), 0), ReadValue(select.get(), 1));
    return values;
}

void StoreFile::Write(const std::set<std::string>& keys, const Values& values)
{
    if (!readOnlyReason.empty())
    {
        // If this throws, the reason stays set and the next write tries again.
        OpenForWriting();
        readOnlyReason.clear();
    }
    // Made once, since making them costs about as much as the rest of a small write.
    if (!writing)
        writing.reset(new WriteStatements{Prepare("REPLACE INTO entries VALUES (?, ?)"),
                                          Prepare("DELETE FROM entries WHERE key = ?"), Prepare("BEGIN IMMEDIATE"),
                                          Prepare("COMMIT")});

    // Takes the write lock at once, and stands outside the try because a failed BEGIN leaves
    // nothing to roll back.
    Run(writing->begin);
    try
    {
        for (const std::string& key : keys)
        {
            const auto entry = values.find(key);
            // A changed key without a value was deleted: keys {a, b} with values {a: 1} replace a
            // and remove b.
            const Statement& statement = entry == values.end() ? writing->remove : writing->replace;
            Check(Bind(statement.get(), 1, key));
            if (entry != values.end())
                Check(std::visit([&](const auto& value) { return Bind(statement.get(), 2, value); }, entry->second));
            Run(statement);
        }
        Run(writing->commit);
    }
    catch (const Error&)
    {
        // Its result is ignored, as SQLite may already have rolled back by itself. The error in
        // flight took its message before this call could overwrite it.
        sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Does nothing below the threshold: Merge(200) with 199 logged pages returns at once. A failure is
// not thrown, since the changes are already committed to the log.
void StoreFile::Merge(int pages)
{
    if (!readOnlyReason.empty() || loggedPages < pages)
        return;
    int logged = 0;
    int merged = 0;
    // A passive merge does not wait for other users of the file and may stop partway. With 250
    // pages logged and 240 merged the count stays, so the next call tries again.
    if (sqlite3_wal_checkpoint_v2(database.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &merged) == SQLITE_OK &&
        merged == logged)
        loggedPages = 0;
}

StoreFile::Statement StoreFile::Prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
}

void StoreFile::Execute(const char* sql)
{
    Step(Prepare(sql));
}

// The guard resets the statement without finalizing it, even when Step throws, so it can be bound
// again for the next key.
void StoreFile::Run(const Statement& statement)
{
    // Reset once its failure, if any, has been read.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> reset(statement.get(), sqlite3_reset);
    Step(statement);
}

bool StoreFile::Step(const Statement& statement)
{
    const int result = sqlite3_step(statement.get());
    Check(result);
    return result == SQLITE_ROW;
}

void StoreFile::Check(int result)
{
    // Preparing and binding succeed with OK, stepping with ROW or DONE.
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return;

    // The statements are fixed, so a plain error means that the file's table is not the expected one.
    std::string reason = sqlite3_errmsg(database.get());
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR)
        ThrowDamaged(reason);
    const int systemError = sqlite3_system_errno(database.get());
    if (systemError != 0)
        reason += fmt::format(" ({})", std::strerror(systemError));
    throw StorageError(FaultOf(result, systemError),
                       fmt::format("Cannot use the saved data in '{}': {}", path.string(), reason));
}

void StoreFile::ThrowDamaged(std::string_view reason) const
{
    throw Damaged(ErrorKind::Io, fmt::format("The saved data in '{}' is damaged: {}", path.string(), reason));
}

} // namespace fizzmere
