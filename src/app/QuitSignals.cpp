#include "app/QuitSignals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "engine/core/WorkerPool.h"

namespace Lexiweave::QuitSignals {

namespace {
std::atomic<int> g_received{0};
std::atomic<bool> g_endAtOnce{false};
sigset_t g_taken;
std::mutex g_mutex;
std::condition_variable g_signalled;
}  // namespace

void Install() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaddset(&set, sig);
    }
    // Blocked here, so every thread started later has them blocked too; only the waiter below
    // takes them.
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
    g_taken = set;
    // SDL would install handlers of its own for the same signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto waitForSignals = [set] {
        for (;;) {
            int sig = 0;
            if (sigwait(&set, &sig) != 0) continue;
            // The shell's convention for a death by signal.
            if (g_endAtOnce) std::_Exit(128 + sig);
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                g_received = sig;
            }
            g_signalled.notify_all();
            // Wakes a window that is waiting for input; pushing events is safe from any thread.
            if (SDL_WasInit(SDL_INIT_EVENTS)) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
    };
    // The wait lasts as long as the process, beside the workers, and is never joined.
    engine::WorkerPool::Shared().StartLongWait(waitForSignals).Detach();
}

int Received() { return g_received.load(); }

void EndProcessOnSignal() {
    g_endAtOnce = true;
    if (g_received != 0) std::_Exit(128 + g_received);
    pthread_sigmask(SIG_UNBLOCK, &g_taken, nullptr);
}

void Sleep(double seconds) {
    std::unique_lock<std::mutex> lock(g_mutex);
    g_signalled.wait_for(lock, std::chrono::duration<double>(seconds), [] { return g_received.load() != 0; });
}

}  // namespace Lexiweave::QuitSignals
