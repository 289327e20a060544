// What the module state holds when the window has just been created, for the front ends that start
// a run without a window: the headless run and the page.
#pragma once

void WindowStartValues();
