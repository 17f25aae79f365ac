/*
 * Builds a store page's web address by appending the package id, escaped byte by byte.
 */
#include "platform/store/StorePage.h"

#include <cctype>

namespace platform {

std::string StorePage::AndroidDetails(const std::string& packageId) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "https://play.google.com/store/apps/details?id=";
    for (char c : packageId) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '.' || c == '_') {
            out.push_back(c);
        } else {
            out.push_back('%');
            // The high half of the byte comes first: '/' is 0x2F and becomes "%2F".
            out.push_back(hex[u >> 4]);
            out.push_back(hex[u & 0xF]);
        }
    }
    return out;
}

}  // namespace platform
