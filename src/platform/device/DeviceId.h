#pragma once
// The device's unique identifier: a random id made on first use and kept in the data folder
// ("device_id"), so it stays the same across runs and changes only with a fresh install.

#include <string>

namespace platform {

class DeviceId {
public:
    // 32 lower-case hex characters. A missing or damaged file gets a new id.
    static std::string Get();
    // The id kept in `folder` (made there if needed); Get() uses the data folder.
    static std::string GetIn(const std::string& folder);
};

}  // namespace platform
