// The smallest Qt Widgets program that shows a window with some text, as large as Kelvo's window
// (512 by 353), so that both paint as many pixels: the yardstick for Kelvo's startup time and memory.
#include <QApplication>
#include <QPushButton>

#include "StartupProbe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPushButton window("Hello");
    window.resize(512, 353);
    window.show();
    ReportStartupWhenIdle(&window);
    return app.exec();
}
