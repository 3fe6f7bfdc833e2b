#pragma once

// True when the machine has a usable network path: reachable, and not needing a connection to be
// set up first. The catalogue and font list downloads ask before they start.
bool isConnectedToNetwork();
