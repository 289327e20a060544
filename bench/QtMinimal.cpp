// The smallest Qt Widgets program that shows a window with some text: the yardstick for Kelvo's
// startup time and memory.
#include <QApplication>
#include <QPushButton>

#include "StartupProbe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPushButton window("Hello");
    window.show();
    ReportStartupWhenIdle(&window);
    return app.exec();
}
