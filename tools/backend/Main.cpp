#include "tests/support/StandInBackend.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>

/// Runs the stand-in backend until it is interrupted, for trying the game online. It keeps nothing between runs.
int main()
{
    // Blocked before the server starts its threads, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const fizzmere::StandInBackend backend;
    fmt::print("# Start the game with these settings:\n"
               "export FIZZMERE_CLOUD_URL={0}\n"
               "export FIZZMERE_USER_SETTINGS_BACKUP_URL={0}\n"
               "export FIZZMERE_CERTIFICATE_AUTHORITY='{1}'\n",
               backend.Url(), fizzmere::LoopbackServer::AuthorityFile().string());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
}
