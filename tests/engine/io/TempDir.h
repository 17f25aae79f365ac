/*
 * Gives a test its own directory under /tmp and joins file names to it as strings.
 */
#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder per test, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp overwrites the X characters in place, so this must be a writable array.
        char tmpl[] = "/tmp/lexiweave-test-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};
