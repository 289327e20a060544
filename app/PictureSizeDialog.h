// The dialog that asks for a picture's width and height, for a new picture and for a new canvas size.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

// Asks `question` under the caption `title`, the sides starting at `start`; nullopt when cancelled.
std::optional<QSize> AskPictureSize(const QString& title, const QString& question, QSize start);
