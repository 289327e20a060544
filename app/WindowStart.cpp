// Starting the window: with no arguments exactly as it always starts; a script named on the command
// line is loaded as "load" loads one, and its folder becomes the working folder for its pictures.
#include "app/WindowStart.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <iostream>
#include <memory>

#include "app/CloseSignals.h"
#include "app/ErrorBox.h"
#include "app/TForm1.h"
#include "app/WindowRecorder.h"
#include "cli/ErrorText.h"

namespace {
// A script that cannot be read shows the error box, as "load" would, over the window.
void OpenAtStart(TForm1& form, const QString& script) {
    Guarded([&] {
        form.OpenScript(script);
        QDir::setCurrent(QFileInfo(script).absolutePath());
    });
}

// Writes the recording once the window is closed; 1 when that failed.
int FinishRecording(WindowRecorder& recorder, const std::string& path) {
    try {
        if (recorder.Finish() == 0) std::cerr << "kelvo: no frame was shown; " << path << " is not written\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kelvo: " << ErrorText(e.what()) << "\n";
        return 1;
    }
}
}  // namespace

int RunWindow(char* program, const Options& options) {
    // Qt reads no option of its own from Kelvo's command line.
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    QApplication app(argc, argv);
    InstallCloseSignals();
    TForm1 form;
    std::unique_ptr<WindowRecorder> recorder;
    const std::string record = options.record.empty()
                                   ? ""
                                   : QFileInfo(QString::fromStdString(options.record)).absoluteFilePath().toStdString();
    try {
        if (!record.empty()) recorder = std::make_unique<WindowRecorder>(form, record);
    } catch (const std::exception& e) {
        std::cerr << "kelvo: " << ErrorText(e.what()) << "\n";
        return 1;
    }
    form.show();
    if (!options.script.empty()) OpenAtStart(form, QString::fromStdString(options.script));
    const int status = app.exec();
    if (recorder && FinishRecording(*recorder, options.record) != 0) return 1;
    return status;
}
