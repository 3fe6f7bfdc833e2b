#pragma once

#include <QPointer>
#include <functional>

namespace platform {
class ViewController;
}

// Put the progress overlay on a screen's root view, or take it off. Callable from any thread; the
// change always happens later on the main queue, in call order, and only if the screen still exists
// then (the screen is held weakly meanwhile). Off the main thread pass a weak reference taken on the
// main thread: the screen may be destroyed there at any moment.
void showProgressOverlay(platform::ViewController* screen);
void hideProgressOverlay(platform::ViewController* screen);
void showProgressOverlay(const QPointer<platform::ViewController>& screen);
void hideProgressOverlay(const QPointer<platform::ViewController>& screen);

// Runs `work` at once, on the main thread, under the progress overlay of the screen: the overlay is
// on screen before the work starts, so a long piece of work (rendering an export) shows it from its
// start, and it goes as hideProgressOverlay() takes it away once the work has ended.
void withProgressOverlay(platform::ViewController* screen, const std::function<void()>& work);
