// What the interpreter asks of the front end that shows its screen: the window, or a run without one.
#pragma once

#include <cstdint>

class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void ScreenChanged() = 0;             // repaint at the next return to the event loop
    virtual void ShowScreen() = 0;                // repaint the screen now, handling no other event
    virtual void ResizeClient(int w, int h) = 0;  // "tela": client area w by h + 30, screen control w by h
    virtual void Sleep(int32_t ms) = 0;           // "pause": block without handling events
    virtual void ApplyTimer(bool enabled, uint32_t interval, bool restart) = 0;
};
