#pragma once
// Network reachability as the game polls it. The desktop build has no network
// checks of its own: it is reachable unless the player started with --offline.

namespace ry {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

NetworkReachability InternetReachability();
bool IsNetworkReachable();
// --offline sets false; tests switch it either way.
void SetNetworkReachable(bool reachable);

}  // namespace ry
