// The program's main icon, drawn at each size when first asked for: a ball bouncing across a
// small dark screen.
#pragma once

#include <QIcon>

QIcon KelvoIcon();
