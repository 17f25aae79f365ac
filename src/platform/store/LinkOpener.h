#pragma once
// Opening an address (a store page, the privacy page) in the platform's browser or store app.
// Only http:// and https:// addresses are opened, by starting `xdg-open ADDRESS` directly (an
// argument vector, never a shell), so nothing in an address can run as a command. Anything else
// is refused with a warning. A page the game ships itself is opened by its path (OpenLocalFile),
// never through an address that could come from outside. Headless runs log the address instead
// of opening it. When the opener cannot be started, or ends with a failure (no browser), the
// caller's onFailed runs on the main thread, so the player can be told where to look instead.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Starts a program with an argument vector; the first element is looked up on PATH.
class Spawner {
public:
    virtual ~Spawner() = default;
    // True when the program was started; the child is reaped in the background.
    virtual bool Spawn(const std::vector<std::string>& argv) = 0;
    // As Spawn; onExit hears the child's exit status (0 for success) on the thread that reaped
    // it, where the spawner can tell. This one never calls it.
    virtual bool SpawnWatched(const std::vector<std::string>& argv, std::function<void(int status)> onExit);
};

class PosixSpawner : public Spawner {
public:
    bool Spawn(const std::vector<std::string>& argv) override;
    bool SpawnWatched(const std::vector<std::string>& argv, std::function<void(int status)> onExit) override;
};

class LinkOpener {
public:
    // Headless when asked, or when there is no display to open a browser on.
    explicit LinkOpener(std::shared_ptr<Spawner> spawner = std::make_shared<PosixSpawner>());

    // True when the address was handed to the platform (or logged, headless).
    bool OpenUrl(const std::string& address, std::function<void()> onFailed = {});
    // Opens a file the game ships (its absolute path) as a file:// address; false, with a
    // warning, for anything that is not an existing regular file.
    bool OpenLocalFile(const std::string& path, std::function<void()> onFailed = {});
    // The file:// address of an absolute path, with everything but letters, digits and -._~/
    // percent-encoded.
    static std::string FileAddress(const std::string& path);
    void SetHeadless(bool headless) { headless_ = headless; }
    bool Headless() const { return headless_; }

    // The argument vector for an allowed address; empty for a refused one.
    static std::vector<std::string> CommandFor(const std::string& address);

    static LinkOpener& Default();
    static void SetDefault(std::shared_ptr<LinkOpener> opener);

private:
    bool Start(const std::vector<std::string>& command, const std::string& shown, std::function<void()> onFailed);

    std::shared_ptr<Spawner> spawner_;
    bool headless_;
};

}  // namespace platform
