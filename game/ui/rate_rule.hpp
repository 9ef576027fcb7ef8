#pragma once
// When quitting a map offers the rate popup: never once the game was rated, at
// most once per app run and RateLimit times in all, and only after enough play
// in this map (TimeplayInSessionShowrate) and in all (TotalTimeplayShowrate,
// earlier visits plus this map). Both times are strict: exactly the threshold
// is not enough.

namespace game {

struct RateRuleInputs {
    bool isRated = false;              // IsRateGame
    bool isShownInSession = false;     // isShowRateInSession
    int totalShown = 0;                // TotalShowRate
    int rateLimit = 3;                 // remote RateLimit
    float secondsInMap = 0;            // game clock now - markTimeEnterGame
    float totalSecondsPlayed = 0;      // TotalTimePlay (earlier visits)
    float minSecondsInMap = 60;        // remote TimeplayInSessionShowrate
    float minTotalSeconds = 300;       // remote TotalTimeplayShowrate
};

bool ShouldOfferRate(const RateRuleInputs& in);

}  // namespace game
