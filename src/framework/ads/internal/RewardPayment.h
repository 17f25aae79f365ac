#pragma once
// The payment both rewarded-ad buttons make once their ad has been watched: the coins into the
// puzzle (no multiplier), then "reward_ad_granted" opened with (reward, coins before, coins after).

#include <string>

namespace Lexiweave {

class RewardCoinsHost;

// `who` names the button in the log lines.
void PayReward(RewardCoinsHost* host, int reward, const std::string& who);

}  // namespace Lexiweave
