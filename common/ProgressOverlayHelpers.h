#pragma once

namespace platform {
class ViewController;
}

// Put the progress overlay on a screen's root view, or take it off. Callable from any thread; the
// change always happens later on the main queue, in call order, and only if the screen still exists
// then (the screen is held weakly meanwhile).
void showProgressOverlay(platform::ViewController* screen);
void hideProgressOverlay(platform::ViewController* screen);
