// Writes the program's icon as PNG files, drawn by the same code as the window's icon: for the
// hicolor icon theme, FOLDER/SIZExSIZE/apps/kelvo.png at every usual size; with --web, the page's
// app icons FOLDER/kelvo-192.png and kelvo-512.png; with --check-web, whether the page's icons in
// FOLDER are what would be drawn now.
// Usage: make_icons FOLDER | make_icons --web FOLDER | make_icons --check-web FOLDER
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstring>

#include "app/Icon.h"

namespace {
const int WebSizes[] = {192, 512};

QString WebIcon(const char* folder, int size) {
    return QString("%1/kelvo-%2.png").arg(QString::fromLocal8Bit(folder)).arg(size);
}

int WriteTheme(const char* root) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(root)).arg(size);
        if (!QDir().mkpath(folder) || !DrawKelvoIcon(size).save(folder + "/kelvo.png", "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s/kelvo.png\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}

int WriteWeb(const char* folder) {
    for (const int size : WebSizes)
        if (!DrawKelvoIcon(size).save(WebIcon(folder, size), "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(WebIcon(folder, size)));
            return 1;
        }
    return 0;
}

int CheckWeb(const char* folder) {
    for (const int size : WebSizes) {
        const QImage drawn = DrawKelvoIcon(size).convertToFormat(QImage::Format_ARGB32);
        if (QImage(WebIcon(folder, size)).convertToFormat(QImage::Format_ARGB32) != drawn) {
            std::fprintf(stderr, "make_icons: %s is not the icon drawn now: make_icons --web %s\n",
                         qPrintable(WebIcon(folder, size)), folder);
            return 1;
        }
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return WriteTheme(argv[1]);
    if (argc == 3 && std::strcmp(argv[1], "--web") == 0) return WriteWeb(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--check-web") == 0) return CheckWeb(argv[2]);
    std::fprintf(stderr, "usage: make_icons FOLDER | make_icons --web FOLDER | make_icons --check-web FOLDER\n");
    return 2;
}
