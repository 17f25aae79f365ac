// The wallet's own rules, whoever owns the coins: sums stay within 0 and the largest int, and the
// listeners hear every change in the order they were added until they stop listening.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/Wallet.h"

namespace {

using Tallowcraft::CoinChange;
using Tallowcraft::CoinReason;
using Tallowcraft::Wallet;

TEST(Wallet, SumsSaturateAtZeroAndAtTheLargestInt) {
    struct Case {
        int balance;
        long long amount;
        int sum;
    };
    // 3LL * INT_MAX and LLONG_MIN do not fit an int, so an amount narrowed before the clamp would
    // give a wrong sum. INT_MAX - 10 plus 199 would pass the limit by 189 and is held at it.
    const Case cases[] = {
        {500, 20, 520},
        {INT_MAX - 2, 5, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 10, 199, INT_MAX},
        {INT_MAX, 3LL * INT_MAX, INT_MAX},
        {0, LLONG_MAX, INT_MAX},
        {5, -10, 0},
        {INT_MAX, LLONG_MIN, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Wallet::Sum(c.balance, c.amount), c.sum) << c.balance << " + " << c.amount;
}

// The smallest owner: a balance that changes as asked.
class Purse : public Wallet {
public:
    int coins = 0;
    int Balance() const override { return coins; }
    CoinChange Credit(long long amount, CoinReason reason, Tallowcraft::CoinSources from) override {
        // The new balance comes from Sum, so a credit that would pass INT_MAX reports the balance
        // really reached, not the amount asked for.
        CoinChange change{coins, Sum(coins, amount), reason, std::move(from)};
        coins = change.after;
        Tell(change);
        return change;
    }
    bool Debit(int amount, CoinReason reason) override {
        // A debit larger than the balance is refused whole: nothing is taken and no listener is
        // told.
        if (coins < amount) return false;
        Tell({coins, coins - amount, reason, {}});
        coins -= amount;
        return true;
    }
};

TEST(Wallet, ListenersHearEveryChangeInOrderUntilTheyStop) {
    Purse purse;
    std::vector<std::string> heard;
    // Listen returns the number that Unlisten needs. The second listener's number is dropped
    // because it stays to the end.
    const int first = purse.Listen([&](const CoinChange& c) {
        heard.push_back("first " + std::to_string(c.before) + "->" + std::to_string(c.after) + " " +
                        Tallowcraft::CoinReasonName(c.reason));
    });
    purse.Listen([&](const CoinChange& c) { heard.push_back("second " + std::to_string(c.after)); });
    purse.Credit(20, CoinReason::DailyGift, {});
    purse.Debit(5, CoinReason::Hint);
    // From here the second listener is alone, so the credit from 15 to 16 adds one line, not two.
    purse.Unlisten(first);
    purse.Credit(1, CoinReason::ClawPrize, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"first 0->20 daily gift", "second 20", "first 20->15 hint", "second 15",
                                               "second 16"}));
}

}  // namespace
