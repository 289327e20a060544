// The picture editor's keys, one line each: the window and the page both read them from here. No
// include guard: define PICTURE_KEY, include this file, undefine PICTURE_KEY.
//
// Columns: the modifiers held (PictureKeyModifiers; Alt with any key is no binding); the key, by
// the name a browser gives it (a letter in either case); what it does (PictureAction).

// clang-format off
//          modifiers   key       action
PICTURE_KEY(Ctrl,       "Z",      Undo)
PICTURE_KEY(CtrlShift,  "Z",      Redo)
PICTURE_KEY(Ctrl,       "Y",      Redo)
PICTURE_KEY(Ctrl,       "S",      Save)
PICTURE_KEY(Ctrl,       "C",      Copy)
PICTURE_KEY(Ctrl,       "X",      Cut)
PICTURE_KEY(Ctrl,       "V",      Paste)
PICTURE_KEY(None,       "Delete", Erase)
PICTURE_KEY(None,       "Escape", Close)
// clang-format on
