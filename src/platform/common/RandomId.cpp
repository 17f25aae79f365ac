/*
 * Makes random identifiers as lower-case hex and checks text against that same alphabet.
 */
#include "platform/common/RandomId.h"

#include <random>

namespace platform {

std::string RandomId::Hex(std::size_t bytes) {
    static const char digits[] = "0123456789abcdef";
    std::random_device source;  // the kernel's random source on Linux and Android
    std::string out;
    out.reserve(bytes * 2);
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned b = source() & 0xFFu;
        // High half first: the byte 0x3A gives '3', then 'a'.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

// Upper-case digits are refused, since Hex never writes them.
bool RandomId::IsHex(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace platform
