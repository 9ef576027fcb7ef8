#include "engine/platform/stop_signals.hpp"

#include <SDL_hints.h>

#include <csignal>

namespace ry {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void RecordStopSignal(int signal) {
    if (g_stopSignal != 0) {
        // Asked twice: the player means it, even if the quit itself hangs.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_stopSignal = signal;
}

}  // namespace

void InstallStopSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes carry on; the flag is looked at every frame.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

int ReceivedStopSignal() { return g_stopSignal; }

void ClearStopSignal() { g_stopSignal = 0; }

}  // namespace ry
