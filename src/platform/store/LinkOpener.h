#pragma once
// Opening an address (a store page, the privacy page) in the platform's browser or store app.
// Only http:// and https:// addresses are opened, by starting `xdg-open ADDRESS` directly (an
// argument vector, never a shell), so nothing in an address can run as a command. Anything else
// is refused with a warning. Headless runs log the address instead of opening it.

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
};

class PosixSpawner : public Spawner {
public:
    bool Spawn(const std::vector<std::string>& argv) override;
};

class LinkOpener {
public:
    // Headless when asked, or when there is no display to open a browser on.
    explicit LinkOpener(std::shared_ptr<Spawner> spawner = std::make_shared<PosixSpawner>());

    // True when the address was handed to the platform (or logged, headless).
    bool OpenUrl(const std::string& address);
    void SetHeadless(bool headless) { headless_ = headless; }
    bool Headless() const { return headless_; }

    // The argument vector for an allowed address; empty for a refused one.
    static std::vector<std::string> CommandFor(const std::string& address);

    static LinkOpener& Default();
    static void SetDefault(std::shared_ptr<LinkOpener> opener);

private:
    std::shared_ptr<Spawner> spawner_;
    bool headless_;
};

}  // namespace platform
