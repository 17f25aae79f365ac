#pragma once
// Readable names of C++ types for log lines ("Lexiweave::GameController") and for resource
// look-ups by simple name ("GameController").

#include <string>
#include <string_view>

namespace Tallowcraft {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    return __PRETTY_FUNCTION__;
}
}  // namespace detail

template <class T>
std::string FullTypeName() {
    std::string_view raw = detail::RawTypeName<T>();
    auto start = raw.find("T = ");
    if (start == std::string_view::npos) return std::string(raw);
    start += 4;
    auto end = raw.find_first_of(";]", start);
    return std::string(raw.substr(start, end - start));
}

template <class T>
std::string SimpleTypeName() {
    std::string full = FullTypeName<T>();
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

}  // namespace Tallowcraft
