/*
 * Holds one process-wide reachability flag, initially true and atomic, so threads may read it
 * while another sets it.
 */
#include "engine/platform/network.hpp"

#include <atomic>

namespace ry {
namespace {
std::atomic<bool> g_reachable{true};
}

NetworkReachability InternetReachability() {
    return g_reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool IsNetworkReachable() { return g_reachable; }

void SetNetworkReachable(bool reachable) { g_reachable = reachable; }

}  // namespace ry
