// Starting the window: with no arguments exactly as it always starts; with a script named on the
// command line, the window edits that file and its folder becomes the working folder.
#include "app/WindowStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iostream>
#include <memory>

#include "app/RunControl.h"
#include "app/TForm1.h"
#include "app/WindowRecorder.h"
#include "run/CloseSignals.h"
#include "run/ErrorText.h"

namespace {
// The window edits the script named on the command line; its folder becomes the working folder, so
// that its pictures are found. A script that cannot be read shows the error box over the window.
std::string OpenedAtStart(const std::string& script) {
    if (script.empty()) return {};
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(script)));
    QDir::setCurrent(file.absolutePath());
    return QFile::encodeName(file.absoluteFilePath()).toStdString();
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
    // The recording's name is relative to the folder where Kelvo was started.
    const std::string record = options.record.empty()
                                   ? ""
                                   : QFileInfo(QString::fromStdString(options.record)).absoluteFilePath().toStdString();
    TForm1 form(OpenedAtStart(options.script));
    std::unique_ptr<WindowRecorder> recorder;
    try {
        if (!record.empty()) recorder = std::make_unique<WindowRecorder>(form, record);
    } catch (const std::exception& e) {
        std::cerr << "kelvo: " << ErrorText(e.what()) << "\n";
        return 1;
    }
    form.show();
    form.Runs().Guarded([&] { form.OpenScriptFile(); });
    const int status = app.exec();
    if (recorder && FinishRecording(*recorder, options.record) != 0) return 1;
    return status;
}
