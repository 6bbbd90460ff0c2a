#include "desktop/core/session/StopSignals.h"

#include <csignal>

namespace desktop {
namespace {
volatile std::sig_atomic_t noted = 0;

extern "C" void noteStopSignal(int signal) { noted = signal; }

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep the record and the store's writes whole; the handler is reset after
    // one signal, so a second one is not held up by the tidying.
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

int stopSignal() { return noted; }

const char* stopSignalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

void endByStopSignal() {
    const int signal = noted;
    if (signal == 0) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace desktop
