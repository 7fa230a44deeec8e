#pragma once
// The two baselines the app's idle cost is read against, each in a real
// window of the given size: the least a program showing a still picture
// does (wait for events, draw on expose), and a loop that draws one
// full-window texture 40 times a second, as a frame loop without idle does.

namespace bench {

/// Waits for events and draws only when the window is exposed; returns at SDL_QUIT.
int runBareEventLoop(int width, int height);
/// Draws one full-window texture every 25 ms; returns at SDL_QUIT.
int runBareDrawingLoop(int width, int height);

} // namespace bench
