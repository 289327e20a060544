// A window that Kelvo opens from another (the picture editor, the language guide) hands the
// keyboard focus back, when it closes, to the widget that held it when it opened.
#pragma once

class QWidget;

// Each time `window` (a window of its own, with a parent) is shown, notes the widget of the parent's
// window that holds, or last held, its keyboard focus; when `window` is closed or hidden while it is
// the active window, the parent's window is activated and that widget gets the focus back. Nothing
// is handed back when the user had moved on to another window, or the widget is gone or hidden.
void ReturnFocusOnClose(QWidget& window);
