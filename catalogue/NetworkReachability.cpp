/*
 * Forwards to the platform reachability check on each call.
 */
#include "catalogue/NetworkReachability.h"

#include "platform/core/Reachability.h"

bool isConnectedToNetwork() { return platform::Reachability::isConnectedToNetwork(); }
