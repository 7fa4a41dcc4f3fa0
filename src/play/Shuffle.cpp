#include "play/Shuffle.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <utility>

namespace play::shuffle {

namespace {

// Whole part of count * r, kept inside 0..count - 1 even if a source strays onto 1.0.
int pick(int count, double r)
{
    const int j = static_cast<int>(std::trunc(count * r));
    return j < 0 ? 0 : (j >= count ? count - 1 : j);
}

// Sattolo's walk: slot n swaps with a slot strictly before it, which leaves one single cycle.
Order singleCycle(const Random &rnd)
{
    Order order;
    for (int k = 0; k < kCards; ++k)
        order[k] = k + 1;
    for (int n = kCards; n >= 2; --n) {
        const int j = pick(n - 1, rnd()) + 1;
        std::swap(order[n - 1], order[j - 1]);
    }
    return order;
}

} // namespace

Order deal(const Random &rnd)
{
    Order order = singleCycle(rnd);
    const int j = pick(kCards, rnd()) + 1;
    std::swap(order[0], order[j - 1]);
    return order;
}

Order reshuffle(const Random &rnd)
{
    return singleCycle(rnd);
}

Random clockSeeded()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    auto engine = std::make_shared<std::mt19937_64>(static_cast<std::uint64_t>(now));
    // 53 random bits over 2^53: never reaches 1.0, unlike some uniform_real_distribution builds.
    return [engine] { return std::ldexp(static_cast<double>((*engine)() >> 11), -53); };
}

} // namespace play::shuffle
