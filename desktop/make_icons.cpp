// Writes the program's icon as PNG files for the hicolor icon theme: FOLDER/SIZExSIZE/apps/kelvo.png
// at every usual size, drawn by the same code as the window's icon.
// Usage: make_icons FOLDER
#include <QDir>
#include <QImage>
#include <cstdio>

#include "app/Icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) || !DrawKelvoIcon(size).save(folder + "/kelvo.png", "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s/kelvo.png\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
