// The error box: it shows an error and tells how it was closed; what follows is the run control's.
#pragma once

#include <QString>
#include <exception>
#include <functional>

// The message as the box shows it: a full stop appended when the last character's code is above
// that of ".".
QString ErrorBoxText(const QString& message);
// The program's title from the executable's path: file name without folder, cut at its first dot,
// every letter after the first in lower case.
QString ProgramTitle(const QString& executablePath);

// True while the error box is shown: handler sections do not run then.
bool ErrorBoxShown();

// How the error box was closed: with OK (Enter, Escape, a close request on the box itself); with
// Ctrl+C or Ctrl+Break, which stop the script as the run button's stop does; or by a request to
// close the main window, so that a section that fails over and over cannot trap the user.
enum class BoxOutcome { Dismissed, Interrupt, CloseProgram };

// What the status line adds to the box's text: for a picture found nowhere, the folders tried.
QString ErrorDetail(const std::exception& error);

// Shows the error box with the error's message; returns how it was closed.
BoxOutcome ShowErrorBox(const std::exception& error);

// Puts the box on screen and returns when the user has closed it; ErrorBoxShown() is true meanwhile.
// The default is the message box; tests replace it so that no box waits for a user.
extern std::function<BoxOutcome(const QString& title, const QString& text)> PresentErrorBox;
