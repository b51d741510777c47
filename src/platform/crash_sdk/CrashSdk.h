#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The stand-in for the device's crash reporter, which keeps crashes as reports for the next start.

namespace fizzmere::platform {

enum class CrashSeverity
{
    Info,
    Warning,
    Error,
};

/// A crash that the reporter has written down and not yet delivered.
struct CrashReport
{
    std::filesystem::path file;

    /// "signal" for a native crash, "exception" for one that reached the engine's log.
    std::string kind;

    /// The signal's name ("SIGSEGV"), or the exception's text.
    std::string reason;
};

/// The stand-in for the device's crash reporter: one per process, kept in the data folder's `crash-reports/`.
///
/// A session lasts from Start to the end of the process, and its file there is kept current. A fatal signal marks it
/// as crashed, and the next Start turns the marked session into a report; an exception that reaches the engine's log
/// becomes a report at once. Reports go to the setting CRASH_REPORTS_URL in the background and are deleted once it
/// accepts them. Every member may be called from any thread.
class CrashSdk
{
public:
    static CrashSdk& Instance();

    /// Installs the signal handlers and begins a session. A second call does nothing.
    void Start(bool integrationTesting);

    /// Whether the session before this one ended in a crash. False before Start.
    bool LastRunEndedInACrash() const;

    void SetUserIdentifier(std::string userIdentifier);

    /// A permanent property outlives the session; the others end with it.
    void AddSessionProperty(std::string key, std::string value, bool permanent);
    void RemoveSessionProperty(const std::string& key);
    std::map<std::string, std::string> SessionProperties() const;

    void EndAppStartup(std::optional<std::map<std::string, std::string>> properties);
    int AppStartupsEnded() const;

    void AddBreadcrumb(std::string message);
    void LogMessage(std::string message, CrashSeverity severity, std::map<std::string, std::string> properties);
    void StartView(std::string name);
    void EndView(std::string name);

    /// For tests: what the current session holds, as its file has it, and its latest lines.
    std::string SessionText() const;
    std::vector<std::string> LogLines() const;
    std::vector<std::string> Breadcrumbs() const;

    /// For tests: the reports that wait for delivery, oldest first.
    std::vector<CrashReport> Reports() const;

    /// For tests: whether reports are on their way.
    bool IsDelivering() const;

    /// For tests: reads a folder as Start reads the last run's, without starting a session or sending its reports.
    void ReadLastRun(std::filesystem::path folder);

    /// For tests: forgets that the last session crashed and drops its reports.
    void ForgetCrash();

private:
    CrashSdk();

    /// One pass at a time; a report written during a pass waits for the next start or crash.
    void DeliverInTheBackground();

    struct State;
    State& state;
};

} // namespace fizzmere::platform
