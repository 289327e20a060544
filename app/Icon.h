// The program's main icon, drawn at startup: a ball bouncing across a small dark screen.
#pragma once

#include <QIcon>

QIcon KelvoIcon();
