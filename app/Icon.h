// The program's main icon, drawn at each size when first asked for: a ball bouncing across a
// small dark screen.
#pragma once

#include <QIcon>
#include <QImage>

QIcon KelvoIcon();
// The icon at `size` pixels square, as drawn for the window and for the installed icon files.
QImage DrawKelvoIcon(int size);
