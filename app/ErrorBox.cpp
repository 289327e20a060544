// Error box: the error's message with the full-stop rule, the program's title, an error icon, OK.
#include "app/ErrorBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include "cli/ErrorText.h"

std::function<void()> OnScriptInterrupted;
std::function<void()> OnErrorShown;

namespace {
bool boxShown = false;
}

QString ErrorBoxText(const QString& message) { return QString::fromStdString(ErrorText(message.toStdString())); }

QString ProgramTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

bool ErrorBoxShown() { return boxShown; }

std::function<void(const QString&, const QString&)> PresentErrorBox = [](const QString& title,
                                                                          const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
};

void ShowErrorBox(const QString& message) {
    struct Shown {
        Shown() { boxShown = true; }
        ~Shown() { boxShown = false; }
    } shown;
    PresentErrorBox(ProgramTitle(QApplication::applicationFilePath()), ErrorBoxText(message));
}

void Guarded(const std::function<void()>& handler) noexcept {
    try {
        try {
            handler();
        } catch (const ScriptInterrupted&) {
            if (OnScriptInterrupted) OnScriptInterrupted();
        } catch (const std::exception& e) {
            ShowErrorBox(QString::fromUtf8(e.what()));
            if (OnErrorShown) OnErrorShown();
        }
    } catch (...) {
        // Nothing may cross the event loop; a failure while reporting is dropped.
    }
}
