#pragma once
// Ad switches and ad unit settings of one platform. The game only ever uses the
// built-in values; the ads layer reads the show switches (1 = allowed).

#include <string>

namespace game {

struct ModelConfigGameServer {
    std::string version_name;
    int version_code = 0;
    int admob_show_banner = 1;
    int admob_show_inter = 1;
    int admob_show_native = 1;
    int admob_show_reward = 1;
    int inter_start = 0;
    int inter_delay = 60;
    std::string admob_banner;
    std::string admob_inter;
    std::string admob_native;
    std::string admob_reward;
    std::string admob_account;
    std::string product;
    int update_mode = 0;
    std::string update_tile;
    std::string update_message;
    std::string update_action;
    std::string update_link;
    int update_is_ads = 0;
    int banner_reload = 0;
    int event_inter_play = 0;
};

}  // namespace game
