// Error box: the error's message with the full-stop rule, the program's title, an error icon, OK.
#include "app/ErrorBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include "app/KeyCodes.h"
#include "graphics/PictureFolders.h"
#include "run/ErrorText.h"

namespace {
bool boxShown = false;

// Qt's own modality would hold the window system's close requests back from the main window, so
// that nothing could end a program whose timer section fails at every tick. The box is therefore
// shown without it, and this filter keeps input away from every other window while the box is up,
// turning the ways out of the program into outcomes.
class BoxModality : public QObject {
public:
    explicit BoxModality(QMessageBox& box) : box_(box) { QCoreApplication::instance()->installEventFilter(this); }
    ~BoxModality() override { QCoreApplication::instance()->removeEventFilter(this); }
    BoxOutcome outcome = BoxOutcome::Dismissed;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (!IsInterruptKey(*static_cast<QKeyEvent*>(e))) break;
            Finish(BoxOutcome::Interrupt);
            return true;
        case QEvent::Close:
            if (!IsTopLevelWidget(receiver) || !e->spontaneous()) break;
            e->ignore();
            // A close of the box itself is its OK, as on every desktop; the main window's close
            // closes the program, which closes the main window itself once the box is gone.
            Finish(InBox(receiver) ? BoxOutcome::Dismissed : BoxOutcome::CloseProgram);
            return true;
        case QEvent::WindowActivate:
            if (IsTopLevelWidget(receiver) && receiver != &box_) box_.activateWindow();
            break;
        default: break;
        }
        return e->isInputEvent() && !InBox(receiver);
    }

private:
    static bool IsTopLevelWidget(const QObject* o) {
        return o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow();
    }
    bool InBox(const QObject* o) const {
        for (; o; o = o->parent())
            if (o == &box_ || o == box_.windowHandle()) return true;
        return false;
    }
    void Finish(BoxOutcome how) {
        outcome = how;
        box_.done(QMessageBox::Ok);
    }
    QMessageBox& box_;
};

BoxOutcome PresentMessageBox(const QString& title, const QString& text) {
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setObjectName("ErrorBox");
    // Its title bar's close button, Alt+F4 and Escape on the box all mean OK.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowModality(Qt::NonModal);
    BoxModality modality(box);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.activateWindow();
    if (box.isVisible()) loop.exec(QEventLoop::DialogExec);
    return modality.outcome;
}
}  // namespace

QString ErrorBoxText(const QString& message) { return QString::fromStdString(ErrorText(message.toStdString())); }

QString ProgramTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

bool ErrorBoxShown() { return boxShown; }

QString ErrorDetail(const std::exception& error) {
    const auto* missing = dynamic_cast<const PictureNotFound*>(&error);
    if (!missing || missing->Tried.empty()) return {};
    QString folders;
    for (const std::string& folder : missing->Tried)
        folders += (folders.isEmpty() ? "" : ", ") + QFile::decodeName(QByteArray::fromStdString(folder));
    return " Looked in: " + folders;
}

std::function<BoxOutcome(const QString&, const QString&)> PresentErrorBox = PresentMessageBox;

BoxOutcome ShowErrorBox(const std::exception& error) {
    struct Shown {
        Shown() { boxShown = true; }
        ~Shown() { boxShown = false; }
    } shown;
    return PresentErrorBox(ProgramTitle(QApplication::applicationFilePath()),
                           ErrorBoxText(QString::fromUtf8(error.what())));
}
