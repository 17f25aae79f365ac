/*
 * Turns error codes into names and back by scanning one shared table, so both directions agree on
 * the spelling. A code missing from the table is reported as "Unspecified", and its name cannot be
 * parsed, so a new enum value needs a row here too.
 */
#include "platform/ads/AdError.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<AdErrorCode, std::string_view>, 10> kNames{{
    {AdErrorCode::Unspecified, "Unspecified"},
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::NoNetwork, "NoNetwork"},
    {AdErrorCode::InternalError, "InternalError"},
    {AdErrorCode::NotInitialized, "NotInitialized"},
    {AdErrorCode::AdNotReady, "AdNotReady"},
    {AdErrorCode::AdAlreadyShowing, "AdAlreadyShowing"},
    {AdErrorCode::DisplayFailed, "DisplayFailed"},
}};
}  // namespace

std::string ErrorCodeName(AdErrorCode code) {
    for (const auto& [c, name] : kNames) {
        if (c == code) return std::string(name);
    }
    return "Unspecified";
}

std::optional<AdErrorCode> ParseErrorCode(std::string_view name) {
    for (const auto& [c, n] : kNames) {
        if (n == name) return c;
    }
    // Unlike the reverse lookup, an unknown name has no fallback code; matching is exact, so
    // "nofill" is unknown.
    return std::nullopt;
}

}  // namespace platform
