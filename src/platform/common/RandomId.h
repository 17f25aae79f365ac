#pragma once
// Unguessable identifiers (device id, messaging token) from the system's random source.

#include <cstddef>
#include <string>

namespace platform {

class RandomId {
public:
    // `bytes` random bytes as lower-case hex (twice as many characters).
    static std::string Hex(std::size_t bytes);
    static bool IsHex(const std::string& text, std::size_t length);
};

}  // namespace platform
