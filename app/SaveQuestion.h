// The question a window asks when it is closed with changes that are not saved: save them, throw
// them away, or stay open. The script's window and the picture editor ask it alike.
#pragma once

#include <QString>

// The answers to "save the changes?" at a close.
enum class CloseAnswer { Save, Discard, Cancel };

// A message box over the active window: `what` ("The script a.fnt") has changes that are not
// saved; Save is the default answer, and closing the box is Cancel.
CloseAnswer AskInSaveBox(const QString& what);
