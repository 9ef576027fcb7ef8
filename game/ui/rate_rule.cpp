/*
 * Checks the vetoes before the play times; by default, 61 seconds here need more than 239 earlier
 * ones.
 */
#include "game/ui/rate_rule.hpp"

namespace game {

bool ShouldOfferRate(const RateRuleInputs& in) {
    if (in.isRated || in.isShownInSession) return false;
    if (in.totalShown >= in.rateLimit) return false;
    if (!(in.secondsInMap > in.minSecondsInMap)) return false;
    return in.totalSecondsPlayed + in.secondsInMap > in.minTotalSeconds;
}

}  // namespace game
