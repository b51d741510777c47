/*
 * Keeps a session file current while the game runs and turns it into a report after a crash. A
 * fatal signal leaves only a marker file; the next start pairs it with the session file of the
 * crashed run, writes the report and begins a new session. A logged exception becomes a report at
 * once, from the session in memory. Waiting reports are posted by a worker, one delivery at a
 * time. The mutex in State guards the shared fields; the signal handler cannot take it, so it
 * reads only a path that Start fills before installing the handlers.
 */
#include "platform/crash_sdk/CrashSdk.h"

#include "core/crypto/Guid.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/EngineLog.h"
#include "engine/net/Http.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "engine/workers/Workers.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <mutex>

namespace fizzmere::platform {

namespace {

/// The session keeps this many of the latest breadcrumbs and log lines.
constexpr std::size_t MaxKeptLines = 100;

// A signal added here also needs a case in SignalName, or its report gives the bare number as the
// reason.
constexpr std::array fatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// What the signal handler may touch: fixed storage, filled before the handlers are installed.
char markerPath[4096];
// The handler runs on this memory, since after a stack overflow the thread's own stack has no room
// left for it.
alignas(16) char alternateStack[64 * 1024];

std::string SignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return fmt::format("signal {}", signal);
    }
}

/// The signal's number that the handler wrote to the marker. A damaged marker still tells of a crash; one whose digits
/// make no signal's number gives 0.
int SignalOfMarker(std::string_view marker)
{
    // The limit also keeps a long run of digits from overflowing: "999" stops at 99 and gives 0.
    // Other characters are skipped, so "1x1" gives 11, and an empty marker gives 0.
    constexpr int largestSignal = 64;
    int signal = 0;
    for (const char digit : marker)
        if (digit >= '0' && digit <= '9')
        {
            signal = signal * 10 + (digit - '0');
            if (signal > largestSignal)
                return 0;
        }
    return signal;
}

/// Writes the signal's number to the marker with async-signal-safe calls only, then lets the signal end the process.
extern "C" void OnFatalSignal(int signal)
{
    // The file's existence alone marks the crash, so a marker left empty still counts. If it
    // cannot be opened, the signal is passed on all the same.
    const int file = ::open(markerPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file >= 0)
    {
        // Formatting by hand avoids library calls that may allocate, which a signal handler must
        // not do. The digits come out lowest first: 10 is stored as '0', '1' and written back to
        // front.
        char digits[12];
        int length = 0;
        for (int rest = signal; rest > 0 && length < 11; rest /= 10)
            digits[length++] = static_cast<char>('0' + rest % 10);
        for (int i = length - 1; i >= 0; --i) [[maybe_unused]]
            auto written = ::write(file, &digits[i], 1);
        ::fsync(file);
        ::close(file);
    }
    // The default action has to be back before the signal is raised again; otherwise the raise
    // would lead into this handler once more instead of ending the process.
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

void InstallSignalHandlers()
{
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_handler = OnFatalSignal;
    // SA_ONSTACK makes the handler use the alternate stack, which must be set by then.
    // SA_RESETHAND restores the default action on entry, so the same fault inside the handler does
    // not call it again.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals)
        ::sigaction(signal, &action, nullptr);
}

std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Ref<JsonList> ListOf(const std::deque<std::string>& lines)
{
    auto list = New<JsonList>();
    for (const auto& line : lines)
        list->Add(line);
    return list;
}

Ref<JsonMap> MapOf(const std::map<std::string, std::string>& entries)
{
    auto map = New<JsonMap>();
    for (const auto& [key, value] : entries)
        map->Set(key, value);
    return map;
}

// A null map gives no entries, and values that are not text are left out.
std::map<std::string, std::string> EntriesOf(const Ref<JsonMap>& map)
{
    std::map<std::string, std::string> entries;
    if (map)
        for (const auto& [key, value] : *map)
            if (const auto* text = value.TryGet<std::string>())
                entries[key] = *text;
    return entries;
}

} // namespace

// What the reporter's threads share, with the files it is kept in. The methods here take no lock:
// the caller holds the mutex, and since it is not recursive, locking it again here would deadlock.
struct CrashSdk::State
{
    mutable std::mutex mutex;
    bool started = false;
    bool lastRunCrashed = false;
    std::filesystem::path folder;
    std::string sessionId;
    std::int64_t startedAt = 0;
    // Set by the first EndAppStartup only, while startupsEnded counts each call.
    std::optional<std::int64_t> startupMilliseconds;
    int startupsEnded = 0;
    std::optional<std::string> userIdentifier;
    std::map<std::string, std::string> properties;
    std::map<std::string, std::string> permanentProperties;
    std::deque<std::string> breadcrumbs;
    std::deque<std::string> logLines;
    // The views begun and not yet ended. Only the history in views goes into the session's text.
    std::vector<std::string> openViews;
    std::deque<std::string> views;
    // True from the moment a delivery has chosen its files until it is done, so that two
    // deliveries never send the same report.
    bool uploading = false;

    std::filesystem::path SessionFile() const { return folder / "session.json"; }
    std::filesystem::path MarkerFile() const { return folder / "session.crashed"; }
    std::filesystem::path PermanentFile() const { return folder / "permanent.json"; }

    std::string SessionText() const
    {
        auto session = JsonMap::Of({{"sessionId", sessionId}, {"startedAt", startedAt}});
        if (userIdentifier)
            session->Set("userIdentifier", *userIdentifier);
        session->Set("properties", MapOf(properties));
        session->Set("permanentProperties", MapOf(permanentProperties));
        session->Set("breadcrumbs", ListOf(breadcrumbs));
        session->Set("log", ListOf(logLines));
        session->Set("views", ListOf(views));
        if (startupMilliseconds)
            session->Set("startupMilliseconds", *startupMilliseconds);
        return WriteJson(session, true);
    }

    /// Keeps the session's file current; a disk that refuses keeps the last one and goes on. It changes with every
    /// breadcrumb, and it must outlast a crash of the game but not of the machine, so no write waits for the disk.
    void WriteSession() const
    {
        // Until Start has run, the file may still be the last run's, so changes stay in memory.
        if (!started)
            return;
        try
        {
            Files::Write(SessionFile(), SessionText(), Files::Durability::System);
        }
        catch (const StorageError& error)
        {
            std::fputs(
                fmt::format("warning: the crash reporter could not keep its session: {}\n", error.Message()).c_str(),
                stderr);
        }
    }

    // Drops the oldest lines beyond the limit: with 100 kept, the next one pushes out the first.
    void Keep(std::deque<std::string>& lines, std::string line)
    {
        lines.push_back(std::move(line));
        while (lines.size() > MaxKeptLines)
            lines.pop_front();
    }

    void WriteReport(std::string_view kind, std::string_view reason, std::string_view sessionText) const
    {
        auto report = JsonMap::Of({{"kind", std::string(kind)}, {"reason", std::string(reason)}});
        // Parsed first, so that the session sits in the report as an object and not as quoted
        // text.
        report->Set("session", ParseJson(sessionText));
        // The time is padded to 16 digits, so that sorting by name sorts by time: 1700000000000
        // becomes 0001700000000000. The Guid keeps apart two reports of the same millisecond.
        const auto file = folder / fmt::format("report-{:016}-{}.json", NowMilliseconds(), Guid::NewGuid().ToDigits());
        Files::Write(file, WriteJson(report, true));
    }

    /// The last run's session as it was written; a damaged one is said and dropped, so a report goes without it.
    std::string ReadLastSession() const
    {
        if (!Files::Exists(SessionFile()))
            return "{}";
        std::string text = Files::ReadText(SessionFile());
        // A written session holds at least its id and start time, so an empty map is damage too.
        if (const Ref<JsonMap> session = ParseJsonMap(text); !session || session->IsEmpty())
        {
            EngineLog::Warning(fmt::format("The crash reporter's last session in '{}' is damaged, and is dropped.",
                                           SessionFile().string()));
            return "{}";
        }
        return text;
    }

    /// A marked session from the last run becomes a report.
    void TakeLastRunsCrash()
    {
        const std::string session = ReadLastSession();
        if (!Files::Exists(MarkerFile()))
            return;
        // A marker of "11" gives the reason "SIGSEGV". The marker is deleted only after the report
        // is written, so a failed write leaves it for the next start to find.
        WriteReport("signal", SignalName(SignalOfMarker(Files::ReadText(MarkerFile()))), session);
        Files::Delete(MarkerFile());
        lastRunCrashed = true;
    }

    /// What the last run left in the folder: its crash, and the properties that outlive a session.
    void ReadLastRun()
    {
        try
        {
            Files::CreateFolder(folder);
            TakeLastRunsCrash();
            if (Files::Exists(PermanentFile()))
            {
                const std::string text = Files::ReadText(PermanentFile());
                Ref<JsonMap> read = ParseJsonMap(text);
                // An empty map is damage only when the text holds more than braces and blanks:
                // "{}" is a valid file without properties.
                if (!read || (read->IsEmpty() && text.find_first_not_of(" \t\r\n{}") != std::string::npos))
                    EngineLog::Warning(
                        fmt::format("The crash reporter's properties in '{}' are damaged, and are dropped.",
                                    PermanentFile().string()));
                permanentProperties = EntriesOf(read);
            }
        }
        catch (const StorageError& error)
        {
            // The game starts all the same; the crash reporter only knows less.
            EngineLog::Warning(fmt::format("The crash reporter cannot read its folder: {}", error.Message()));
        }
    }
};

CrashSdk& CrashSdk::Instance()
{
    // Never deleted, because the log subscription and the delivery worker may still use it while
    // the process shuts down.
    static auto& sdk = *new CrashSdk();
    return sdk;
}

CrashSdk::CrashSdk() : state(*new State()) {}

namespace {

/// Sends the waiting reports, oldest first, and deletes those that the collector accepts.
void DeliverReports(std::vector<std::filesystem::path> files)
{
    const std::string url = Settings::Get("CRASH_REPORTS_URL");
    for (const auto& file : files)
    {
        std::string body;
        try
        {
            body = Files::ReadText(file);
        }
        catch (const StorageError&)
        {
            // A report that cannot be read is passed over, and the others still go out.
            continue;
        }
        auto request = HttpRequest::Post(url, std::move(body), {{"Content-Type", "application/json"}});
        request.timeout = std::chrono::seconds(30);
        const HttpResponse response = Http::Fetch(std::move(request));
        // Whatever else comes back, the file stays for a later delivery.
        if (response.Succeeded() && response.status >= 200 && response.status < 300)
            Files::Delete(file);
    }
}

} // namespace

void CrashSdk::Start(bool integrationTesting)
{
    {
        // The lock ends with this block, because DeliverInTheBackground takes the same mutex.
        std::lock_guard lock(state.mutex);
        if (state.started)
            return;
        state.folder = Folders::Data() / "crash-reports";
        // Must come before WriteSession below, which overwrites the session file that a crash
        // report is made from.
        state.ReadLastRun();
        state.sessionId = Guid::NewGuid().ToString();
        state.startedAt = NowMilliseconds();
        // WriteSession does nothing until this is set.
        state.started = true;
        state.Keep(state.logLines, fmt::format("[info] session started{}", integrationTesting ? " for testing" : ""));
        state.WriteSession();

        const std::string marker = state.MarkerFile().string();
        // Copying one byte less than the array holds leaves its last zero in place, so the path is
        // always terminated.
        std::strncpy(markerPath, marker.c_str(), sizeof markerPath - 1);
    }
    InstallSignalHandlers();

    EngineLog::Logged().Subscribe([](const EngineLogEntry& entry) {
        if (entry.kind != EngineLogKind::Exception)
            return;
        auto& sdk = CrashSdk::Instance();
        {
            // Released before the delivery below, which locks the mutex itself.
            std::lock_guard lock(sdk.state.mutex);
            sdk.state.WriteReport("exception", entry.message, sdk.state.SessionText());
        }
        sdk.DeliverInTheBackground();
    });
    DeliverInTheBackground();
}

// Does the reading part of Start alone. It still creates the folder and turns a marked session
// into a report, but as the session is not started, later changes do not overwrite its file.
void CrashSdk::ReadLastRun(std::filesystem::path folder)
{
    std::lock_guard lock(state.mutex);
    state.folder = std::move(folder);
    state.ReadLastRun();
}

void CrashSdk::DeliverInTheBackground()
{
    std::vector<std::filesystem::path> files;
    {
        std::lock_guard lock(state.mutex);
        if (state.uploading)
            return;
        // A report written while a delivery runs is not in that delivery's list and waits for the
        // next call.
        files = Files::List(state.folder, "report-*.json");
        if (files.empty())
            return;
        // Set only once there is something to send, since the early returns above would leave it
        // set for good.
        state.uploading = true;
    }
    Workers::Run([this, files = std::move(files)] {
        DeliverReports(files);
        // Locked only after the last request, to clear the flag.
        std::lock_guard lock(state.mutex);
        state.uploading = false;
    });
}

bool CrashSdk::LastRunEndedInACrash() const
{
    std::lock_guard lock(state.mutex);
    return state.lastRunCrashed;
}

void CrashSdk::SetUserIdentifier(std::string userIdentifier)
{
    std::lock_guard lock(state.mutex);
    state.userIdentifier = std::move(userIdentifier);
    state.WriteSession();
}

void CrashSdk::AddSessionProperty(std::string key, std::string value, bool permanent)
{
    std::lock_guard lock(state.mutex);
    if (permanent)
    {
        // A permanent property goes into both maps: its own file carries it to the next run, the
        // session's map shows it in this one. It is copied here because the lines below move from
        // the arguments.
        state.permanentProperties[key] = value;
        Files::Write(state.PermanentFile(), WriteJson(MapOf(state.permanentProperties)));
    }
    state.properties[std::move(key)] = std::move(value);
    state.WriteSession();
}

void CrashSdk::RemoveSessionProperty(const std::string& key)
{
    std::lock_guard lock(state.mutex);
    state.properties.erase(key);
    // The permanent file is rewritten only when the key was in it.
    if (state.permanentProperties.erase(key) > 0)
        Files::Write(state.PermanentFile(), WriteJson(MapOf(state.permanentProperties)));
    state.WriteSession();
}

std::map<std::string, std::string> CrashSdk::SessionProperties() const
{
    std::lock_guard lock(state.mutex);
    auto properties = state.permanentProperties;
    // The session's value wins: permanent {a: 1} with session {a: 2} gives {a: 2}.
    for (const auto& [key, value] : state.properties)
        properties[key] = value;
    return properties;
}

void CrashSdk::EndAppStartup(std::optional<std::map<std::string, std::string>> properties)
{
    std::lock_guard lock(state.mutex);
    ++state.startupsEnded;
    // The first call fixes the duration: a start at 1000 and an end at 3500 give 2500, and a later
    // call leaves that alone. Its properties are still taken.
    if (!state.startupMilliseconds)
        state.startupMilliseconds = NowMilliseconds() - state.startedAt;
    if (properties)
        for (auto& [key, value] : *properties)
            state.properties[key] = std::move(value);
    state.WriteSession();
}

int CrashSdk::AppStartupsEnded() const
{
    std::lock_guard lock(state.mutex);
    return state.startupsEnded;
}

void CrashSdk::AddBreadcrumb(std::string message)
{
    std::lock_guard lock(state.mutex);
    state.Keep(state.breadcrumbs, std::move(message));
    state.WriteSession();
}

void CrashSdk::LogMessage(std::string message, CrashSeverity severity, std::map<std::string, std::string> properties)
{
    // Indexed by the severity's number, so the order must follow CrashSeverity, and a new severity
    // needs an entry here.
    constexpr std::string_view severities[] = {"info", "warning", "error"};
    std::string line = fmt::format("[{}] {}", severities[static_cast<int>(severity)], message);
    if (!properties.empty())
        line += " " + MapOf(properties)->ToString();
    std::lock_guard lock(state.mutex);
    state.Keep(state.logLines, std::move(line));
    state.WriteSession();
}

void CrashSdk::StartView(std::string name)
{
    std::lock_guard lock(state.mutex);
    state.Keep(state.views, "start " + name);
    state.openViews.push_back(std::move(name));
    state.WriteSession();
}

void CrashSdk::EndView(std::string name)
{
    std::lock_guard lock(state.mutex);
    // Closes every open view of that name. The history gets its "end" line even when none was
    // open.
    std::erase(state.openViews, name);
    state.Keep(state.views, "end " + name);
    state.WriteSession();
}

std::vector<std::string> CrashSdk::LogLines() const
{
    std::lock_guard lock(state.mutex);
    // A copy, so the caller holds nothing that the mutex guards.
    return {state.logLines.begin(), state.logLines.end()};
}

std::vector<std::string> CrashSdk::Breadcrumbs() const
{
    std::lock_guard lock(state.mutex);
    return {state.breadcrumbs.begin(), state.breadcrumbs.end()};
}

std::string CrashSdk::SessionText() const
{
    std::lock_guard lock(state.mutex);
    return state.SessionText();
}

std::vector<CrashReport> CrashSdk::Reports() const
{
    std::lock_guard lock(state.mutex);
    std::vector<CrashReport> reports;
    // The folder is empty until Start or ReadLastRun has set it.
    if (state.folder.empty() || !Files::FolderExists(state.folder))
        return reports;
    for (const auto& file : Files::List(state.folder, "report-*.json"))
    {
        const auto report = ParseJsonMap(Files::ReadText(file));
        // A report that does not parse is still listed, with an empty kind and reason.
        reports.push_back({file, report ? report->GetString("kind") : "", report ? report->GetString("reason") : ""});
    }
    return reports;
}

bool CrashSdk::IsDelivering() const
{
    std::lock_guard lock(state.mutex);
    return state.uploading;
}

// Clears the crash flag and deletes the waiting reports, but not the session. A delivery under way
// still sends a report that it has already read.
void CrashSdk::ForgetCrash()
{
    std::lock_guard lock(state.mutex);
    state.lastRunCrashed = false;
    if (!state.folder.empty() && Files::FolderExists(state.folder))
        for (const auto& file : Files::List(state.folder, "report-*.json"))
            Files::Delete(file);
}

} // namespace fizzmere::platform
