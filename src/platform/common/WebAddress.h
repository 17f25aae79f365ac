#pragma once
// The one rule for addresses that come from outside (documents, messages, configuration): only
// http:// and https:// with a host, and nothing a shell, a terminal or a log could misread.

#include <string>

namespace platform {

class WebAddress {
public:
    // True for "http://host..." or "https://host..." (scheme in any case) without blanks or
    // control characters.
    static bool IsAllowed(const std::string& address);
    // "scheme://host" only, for logs: paths and queries may carry keys or personal data.
    static std::string Redacted(const std::string& address);
};

}  // namespace platform
