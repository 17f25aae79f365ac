#pragma once
// File operations that count the files written under one name and can make every write fail as a
// full disk does. A ScopedDisk puts them in place for its scope.

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/io/File.h"

namespace lexitest {

class WatchedDisk : public engine::FileSystemOps {
public:
    explicit WatchedDisk(std::string name) : name(std::move(name)) {}
    int Rename(const std::string& from, const std::string& to) override {
        if (failing) {
            errno = ENOSPC;
            return -1;
        }
        if (std::filesystem::path(to).filename() == name) ++writes;
        return engine::FileSystemOps::Rename(from, to);
    }
    std::string name;
    int writes = 0;
    bool failing = false;
};

struct ScopedDisk {
    explicit ScopedDisk(WatchedDisk& disk) { engine::File::SetFileSystemOps(&disk); }
    ~ScopedDisk() { engine::File::SetFileSystemOps(nullptr); }
};

}  // namespace lexitest
