#pragma once
// The payment both rewarded-ad buttons make once their ad has been watched: the coins into the
// wallet, then "reward_ad_granted" opened with (reward, coins before, coins after), whose closing
// flies the coins into the counter.

#include <string>

#include "framework/foundation/Wallet.h"

namespace Lexiweave {

// `who` names the button in the log lines.
void PayReward(Tallowcraft::Wallet* wallet, int reward, const std::string& who);

}  // namespace Lexiweave
