#include "platform/common/WebAddress.h"

#include <cctype>

namespace platform {

namespace {
// Length of the "http://" or "https://" prefix, or 0.
std::size_t SchemeLength(const std::string& a) {
    auto starts = [&a](const char* prefix) {
        std::size_t i = 0;
        for (; prefix[i]; ++i) {
            if (i >= a.size() || std::tolower(static_cast<unsigned char>(a[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (starts("https://")) return 8;
    if (starts("http://")) return 7;
    return 0;
}
}  // namespace

bool WebAddress::IsAllowed(const std::string& address) {
    const std::size_t scheme = SchemeLength(address);
    if (scheme == 0) return false;
    for (char c : address) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '\\') return false;
    }
    // The host is what follows the scheme up to the first '/', '?' or '#', less any user part.
    std::size_t end = address.find_first_of("/?#", scheme);
    std::string authority = address.substr(scheme, end == std::string::npos ? std::string::npos : end - scheme);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    return !authority.empty() && authority[0] != ':';
}

std::string WebAddress::Redacted(const std::string& address) {
    const std::size_t scheme = SchemeLength(address);
    if (scheme == 0) return "(not a web address)";
    std::size_t end = address.find_first_of("/?#", scheme);
    std::string authority = address.substr(scheme, end == std::string::npos ? std::string::npos : end - scheme);
    // A user name or password in the address is never shown.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string out = address.substr(0, scheme) + authority;
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return end == std::string::npos ? out : out + "/...";
}

}  // namespace platform
