// Program entry: one window, the event loop until it is closed, then the window's shutdown.
#include <QApplication>

#include "app/CloseSignals.h"
#include "app/TForm1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallCloseSignals();
    TForm1 form;
    form.show();
    return app.exec();
}
