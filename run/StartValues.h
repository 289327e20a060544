// What the module state holds when the window has just been created: the start of every front end
// (the window, the headless run, the page) and of the fuzzer's runs.
#pragma once

void WindowStartValues();
