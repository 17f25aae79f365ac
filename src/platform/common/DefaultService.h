#pragma once
// The process-wide instance of a service interface: made on first use by the service's own
// factory, replaceable by the app or a test (the replacement is used from then on).

#include <memory>
#include <utility>

namespace platform {

template <class Interface>
class DefaultService {
public:
    template <class Make>
    static Interface& Get(Make&& make) {
        auto& slot = Slot();
        if (!slot) slot = make();
        return *slot;
    }
    static void Set(std::shared_ptr<Interface> service) { Slot() = std::move(service); }

private:
    static std::shared_ptr<Interface>& Slot() {
        static std::shared_ptr<Interface> slot;
        return slot;
    }
};

}  // namespace platform
