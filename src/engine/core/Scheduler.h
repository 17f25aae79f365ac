#pragma once
// Named calls after a delay, once or repeating, on game time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
struct LifeToken;

class Scheduler {
public:
    void Schedule(Component* owner, std::string name, std::function<void()> fn, double due, double period);
    void Cancel(const Component* owner, const std::string& name);  // empty name: all of owner's
    bool IsScheduled(const Component* owner, const std::string& name) const;
    // Runs every call due at `now` (each at most once per frame).
    void Run(double now);
    std::size_t Count() const;
    // Earliest due time of a pending call, or a negative number when none is pending.
    double NextDue() const;
    void Clear() { calls_.clear(); }

private:
    struct Call {
        Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        std::string name;
        std::function<void()> fn;
        double due;
        double period;  // <= 0: once
        bool cancelled = false;
    };
    void Sweep();
    std::vector<std::unique_ptr<Call>> calls_;
    int depth_ = 0;
};

}  // namespace engine
