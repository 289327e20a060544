// Opening the picture editor on a picture that a script names: the file found as a run finds it,
// or, when there is none, a new picture of the key colour in the working folder.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class PictureEditor;
class QWidget;

// Asks the size of a new picture for `file`, which does not exist (32 by 32 offered); nullopt when
// the user wants none. Tests replace it.
extern std::function<std::optional<QSize>(const QString& file)> AskNewPictureSize;

// Opens an editor owned by `owner` on the picture file `file` as a script line names it
// ("ball.bmp"); nullptr when the user wants no new picture or the file cannot be read (said in a
// message box).
PictureEditor* OpenPicture(QWidget* owner, const std::string& file);
