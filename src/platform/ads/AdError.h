#pragma once
// Why a load or a show did not happen. Every code has a name, which is what the game reports to
// its analytics ("ad_interstitial/NoFill").

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    InternalError = -5001,
    NotInitialized = -5601,
    AdNotReady = -5602,
    AdAlreadyShowing = -5603,
    DisplayFailed = -5604,
};

// "NoFill", "NetworkTimeout", ...
std::string ErrorCodeName(AdErrorCode code);
// The code with this name; none for an unknown name.
std::optional<AdErrorCode> ParseErrorCode(std::string_view name);

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;

    std::string CodeName() const { return ErrorCodeName(code); }
};

}  // namespace platform
