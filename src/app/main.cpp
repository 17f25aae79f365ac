// lexiweave: the game in a window, or headless with a script for tests and benchmarks.

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppDriver.h"
#include "app/CommandLine.h"
#include "app/DefineCommand.h"
#include "app/QuitSignals.h"
#include "engine/audio/AudioMixer.h"

// Sanitizer builds take everything down as usual, so the leak check sees the whole run.
#if defined(__SANITIZE_ADDRESS__)
#define LEXIWEAVE_FULL_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEXIWEAVE_FULL_TEARDOWN 1
#endif
#endif
#ifndef LEXIWEAVE_FULL_TEARDOWN
#define LEXIWEAVE_FULL_TEARDOWN 0
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Lexiweave::CommandLineResult cl = Lexiweave::ParseCommandLine(args);
    if (!cl.error.empty()) {
        std::cerr << "lexiweave: " << cl.error << "\nTry 'lexiweave --help' for the options.\n";
        return cl.exitCode;
    }
    if (cl.options.help) {
        std::cout << Lexiweave::UsageText();
        return 0;
    }
    if (cl.options.version) {
        std::cout << Lexiweave::VersionText() << "\n";
        return 0;
    }
    // Nothing else starts: no data folder, no SDL, no window.
    if (cl.options.defineWord) return Lexiweave::PrintDefinition(*cl.options.defineWord, std::cout);
    if (const char* scene = std::getenv("LEXIWEAVE_START_SCENE")) cl.options.startScene = scene;
    Lexiweave::QuitSignals::Install();
#ifdef __GLIBC__
    // Pictures, bakes and frames are large and short-lived; from their own mappings they go back
    // to the system when freed, instead of leaving the heap at its highest mark.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    SDL_SetMainReady();
    if (SDL_Init(0) != 0) {
        std::cerr << "lexiweave: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    int code = 0;
    {
        Lexiweave::AppDriver driver(cl.options);
        if (!driver.Start()) {
            std::cerr << "lexiweave: " << driver.Error() << "\n";
            code = 1;
        } else {
            code = driver.Run();
#if !LEXIWEAVE_FULL_TEARDOWN
            // Everything of the player's is on disk once Run returns: saves are written as play
            // goes, the quit handlers have tried any pending one, preferences commit at once and
            // the log is flushed line by line. Taking down every object, texture, thread and the
            // window would only keep the player waiting (40-80 ms), so the process ends here.
            std::fflush(nullptr);
            std::_Exit(code);
#endif
        }
        driver.ExitFast();
    }
    // A sound device left open for the exit must not be closed here: SDL would wait for it.
    if (!engine::AudioMixer::LeftOpenForExit()) SDL_Quit();
    return code;
}
