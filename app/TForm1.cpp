// The main window's controls, startup and shutdown, the script files and the run/stop button.
#include "app/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/CtrlClickHold.h"
#include "app/EditorScript.h"
#include "app/ErrorBox.h"
#include "app/FindingMarks.h"
#include "app/HoverTips.h"
#include "app/Icon.h"
#include "app/KeyCodes.h"
#include "app/OpenedFile.h"
#include "app/PictureLinks.h"
#include "app/RunControl.h"
#include "app/ScreenZoom.h"
#include "app/ScriptFile.h"
#include "app/ScriptHighlighter.h"
#include "app/Shortcuts.h"
#include "app/StatusLine.h"
#include "app/WindowDebugger.h"
#include "events/EventRun.h"
#include "events/Sections.h"
#include "files/Paths.h"
#include "files/UserData.h"
#include "graphics/PictureFolders.h"
#include "graphics/ScreenCommands.h"
#include "interpreter/LineHook.h"
#include "interpreter/ScriptLevel.h"
#include "run/MainOverText.h"
#include "run/RunGuarded.h"
#include "run/StartValues.h"

namespace {
constexpr int PanelHeight = 28;
constexpr int ClientWidth = 512, ClientHeight = 353;
constexpr int BelowScreen = 30;  // "tela" makes the client area this much higher than the screen
// The strip's buttons apart: "save", "load", the gap that the buttons keep, "run" and its margin.
constexpr int StripWidth = 45 + 36 + 4 + (ClientWidth - 455);

QToolButton* SpeedButton(QWidget* parent, const char* name, const char* caption, int left, int width) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setGeometry(left, 7, width, 16);
    b->setFocusPolicy(Qt::NoFocus);
    QFont font("Small Fonts");
    font.setPixelSize(9);
    font.setBold(true);
    b->setFont(font);
    return b;
}

// The pixel under a position: on a scaled display a position falls inside a pixel, which holds it
// from its top-left corner on, so it is cut down, never rounded.
QPoint PixelUnder(const QPointF& position) {
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

// A completion list that a file dialog leaves open would swallow the window's next click.
void CloseLeftoverPopups() {
    for (int i = 0; i < 8; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        popup->close();
    }
}

// The breakpoints kept beside "fonte.txt" are a help, not the script: a file that cannot be read
// or written costs them and nothing more.
QString ReadBreakpoints(const std::string& path) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20)) return {};
    return QString::fromUtf8(file.readAll());
}

// The file dialog kept in `d`, made at its first use: making one costs more than the whole rest of
// the window, and most sessions never open them.
QFileDialog* ScriptDialog(QFileDialog*& d, QWidget* parent, const char* name, const QString& title,
                          const QString& filter, QFileDialog::AcceptMode mode) {
    if (d) return d;
    d = new QFileDialog(parent, title, QString(), filter);
    d->setObjectName(name);
    d->setAcceptMode(mode);
    d->setDefaultSuffix("fnt");
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    d->setOption(QFileDialog::ReadOnly, false);
    d->setFileMode(QFileDialog::AnyFile);  // the open dialog accepts a name that does not exist
    d->setSizeGripEnabled(true);
    return d;
}
}  // namespace

QString TForm1::ExecutableFolder;

TForm1::TForm1(const std::string& scriptFile) {
    setObjectName("Form1");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // moves on the half pixel past the screen's edge: see ForwardToScreen
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);
    setWindowIcon(KelvoIcon());
    BuildControls();
    zoom_ = std::make_unique<ScreenZoom>(*this, *Tela, BelowScreen);
    new ScriptHighlighter(Fonte->document());  // owned by the document; colours only
    editorScript_ = std::make_unique<EditorScript>(*Fonte);
    const auto scriptRunning = [this] { return runs_ && runs_->Running(); };
    Hover = new HoverTips(*Fonte, *editorScript_, scriptRunning);
    Marks = new FindingMarks(
        *Fonte, *editorScript_, [this](int line, const QString& finding) { Status->ShowFinding(line, finding); },
        scriptRunning);
    // A saved picture may be one that the check missed: it looks again at once.
    Pictures = new PictureLinks(*Fonte, *this, [this] { Marks->CheckNow(); });
    ConnectHandlers();
    ShowLevel();
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this] { ShowWhereKeysGo(); });
    if (!scriptFile.empty()) opened_ = std::make_unique<OpenedFile>(*Fonte, scriptFile);
    ShowCaption();
    Keys = new Shortcuts(*this, *Fonte,
                         {[] { return KeySectionOn(); }, [this] { runs_->Guarded([this] { BsaveClick(); }); },
                          [this] { runs_->Guarded([this] { BloadClick(); }); }, [this] { Rodar->click(); },
                          [this](const QString& path) { OpenExample(path); },
                          [this] {
                              if (Rodar->text() != "stop") return false;
                              Rodar->click();
                              return true;
                          },
                          [this](const QKeyEvent& e) { return debugger_ && debugger_->Key(e); }});
    runs_ = std::make_unique<RunControl>(
        WindowParts{*this, *Timer1, *Rodar, *Fonte, *Status, [this] { ReturnToEditor(); }, ForceClose});
    debugger_ = std::make_unique<WindowDebugger>(DebuggerParts{*this, *Fonte, *Timer1, *Status, *runs_,
                                                               [this] { SyncScript(); }, [this] { ReturnToEditor(); },
                                                               [this] { LayOut(); }, [this] { ShowRestored(); }});
    move(192, 107);
    resize(ClientWidth, ClientHeight);
    runs_->Guarded([this] { FormCreate(); });
    // Told once the window is up, so that the box has a window to stand over.
    if (!unreadAutosaveError_.empty())
        QMetaObject::invokeMethod(
            this, [this] { runs_->Report(ScriptError(unreadAutosaveError_)); }, Qt::QueuedConnection);
}

TForm1::~TForm1() {
    disconnect(focusWatch_);  // the widgets' own ends move the focus after this object is gone
    runs_->Guarded([this] { FormDestroy(); });
    if (Host == this) Host = nullptr;
}

void TForm1::BuildControls() {
    Tela = new TelaWidget(this);
    Tela->setGeometry(0, 0, TelaWidth, TelaHeight);
    Fonte = new ScriptEditor(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFocusPolicy(Qt::NoFocus);
    Bsave = SpeedButton(Panel1, "Bsave", "save", 5, 36);
    Bload = SpeedButton(Panel1, "Bload", "load", 45, 36);
    Rodar = SpeedButton(Panel1, "Rodar", "run", 455, 51);
    Status = new StatusLine(Panel1);
    Tela->lower();
    Panel1->raise();
    setMinimumWidth(StripWidth);  // however narrow the screen
}

void TForm1::ConnectHandlers() {
    connect(Rodar, &QToolButton::clicked, this, [this] { runs_->Guarded([this] { RodarClick(); }); });
    connect(Bsave, &QToolButton::clicked, this, [this] { runs_->Guarded([this] { BsaveClick(); }); });
    connect(Bload, &QToolButton::clicked, this, [this] { runs_->Guarded([this] { BloadClick(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { runs_->Guarded([this] { Timer1Timer(); }); });
    connect(Fonte->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!removed && !added) return;  // formats only: the text is the same
        scriptDirty_ = true;
        autosaved_ = false;
        Status->ScriptEdited();
        ShowLevel();
    });
    Tela->OnMouseDown = [this](QMouseEvent* e) {
        const QPoint p = ScreenPixel(*e);
        runs_->Guarded([&] { TelaMouseDown(e->button(), e->buttons(), p.x(), p.y()); });
    };
    Tela->OnMouseMove = [this](QMouseEvent* e) {
        const QPoint p = ScreenPixel(*e);
        runs_->Guarded([&] { TelaMouseMove(p.x(), p.y()); });
    };
    Fonte->TakeKey = [this](QKeyEvent* e) { return ZoomShortcut(*e); };
    ctrlHold_ = new CtrlClickHold(*this, *Fonte, [this](int key, Qt::KeyboardModifiers modifiers) {
        runs_->Guarded([&] { FormKeyDown(key, modifiers); });
    });
}

void TForm1::LayOut() {
    // The debug panel takes the window's right edge from top to bottom, the button strip beside it.
    const int side = debugger_ ? debugger_->PanelWidth() : 0;
    Panel1->setGeometry(0, height() - PanelHeight, width() - side, PanelHeight);
    Fonte->setGeometry(0, 0, width() - side, height() - PanelHeight);
    if (side) debugger_->Panel().setGeometry(width() - side, 0, side, height());
    Rodar->move(Panel1->width() - (ClientWidth - 455), 7);  // anchored to the right edge
    const int statusLeft = 45 + 36 + 4;                     // the gap the buttons keep between them
    Status->setGeometry(statusLeft, 7, std::max(0, Rodar->x() - 4 - statusLeft), 16);
}

void TForm1::resizeEvent(QResizeEvent*) {
    LayOut();
    zoom_->WindowChanged();
}

void TForm1::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange) zoom_->WindowChanged();
    QWidget::changeEvent(e);
}

void TForm1::FormCreate() {
    ExeDir = ExecutableFolderPath();
    WindowStartValues();
    autosaveFolder_ = AutosaveFolder(ExeDir);
    PictureFolders = {opened_ ? FolderPart(opened_->Path()) : "", ExamplesFolderFor(ExeDir)};
    if (!opened_) ReadAutosave();
    Host = this;
}

// "fonte.txt" into the editor. Where it has moved to the user's folder and is not there yet, the
// one beside the program, if any, is where the text was kept before.
// With no "fonte.txt" anywhere (a first start), Kelvo's own hello.fnt, so that the first window
// holds a script that runs.
void TForm1::ReadAutosave() {
    std::string from = AutosavePath();
    if (autosaveFolder_ != ExeDir && !PathExists(from) && PathExists(ExeDir + "fonte.txt")) from = ExeDir + "fonte.txt";
    const std::string hello = PictureFolders.ExamplesFolder + "hello.fnt";
    if (!PathExists(from) && !PictureFolders.ExamplesFolder.empty() && PathExists(hello)) from = hello;
    try {
        Fonte->setPlainText(ReadScriptFile(from));
        if (from == AutosavePath()) debugger_->Breakpoints().Restore(ReadBreakpoints(BreakpointsPath()));
    } catch (const std::exception& error) {
        Fonte->clear();
        // A "fonte.txt" that is there but could not be read (too large, not a plain file, not
        // readable) holds someone's script: it is kept, and the user is told why the editor is empty.
        if (PathExists(AutosavePath())) {
            keepUnreadAutosave_ = true;
            unreadAutosaveError_ = std::string(error.what()) +
                                   ". The file is kept: Kelvo will not write over it until you save over it yourself";
        }
    }
}

void TForm1::OpenScriptFile() {
    if (opened_) opened_->Open();
}

void TForm1::ShowCaption() {
    const QString name = opened_ ? opened_->Name() : lastFileName_;
    const QString banner = name.isEmpty() ? QString("scripting workbench") : name;
    setWindowTitle("Kelvo  -  v1.4  -  " + banner +
                   (level_ > 1 ? "  -  " + QString::fromStdString(LevelText(level_)) : ""));
}

// Read from the editor's first lines, up to the first command line, at every change of the text.
void TForm1::ShowLevel() {
    int level = 1;
    for (QTextBlock block = Fonte->document()->begin(); block.isValid(); block = block.next()) {
        const LevelStep step = LevelStepOf(InterpreterText(block.text()));
        if (step == LevelStep::Neither) continue;
        if (step == LevelStep::AsksTwo) level = 2;
        break;
    }
    if (level == level_) return;
    level_ = level;
    ShowCaption();
    Status->ShowLevel(QString::fromStdString(LevelText(level)));
}

void TForm1::FormDestroy() {
    struct Release {
        ~Release() {
            BackBufferToOverwrite().Clear();
            for (Bitmap& slot : Shapes) slot.Clear();
        }
    } release;
    // A close has written it already, or told the user that it could not.
    if (!autosaved_ && !autosaveFailureTold_) SaveAutosave();
}

std::string TForm1::ExecutableFolderPath() {
    if (!ExecutableFolder.isEmpty()) return QFile::encodeName(ExecutableFolder).toStdString() + "/";
    // The bytes of the path as the system has them: a folder name that is not UTF-8 survives.
    if (auto folder = ExecutableFolderBytes()) return *folder;
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
}

std::string TForm1::AutosavePath() const { return autosaveFolder_ + "fonte.txt"; }

std::string TForm1::BreakpointsPath() const { return autosaveFolder_ + "breakpoints.txt"; }

std::string TForm1::KeepPath() const { return opened_ ? opened_->RecoveryCopy() : AutosavePath(); }

void TForm1::SaveAutosave() {
    const QString text = Fonte->document()->toRawText();
    if (opened_ || !keepUnreadAutosave_) {
        MakeFolders(FolderPart(KeepPath()));
        WriteScriptFile(KeepPath(), text);
        if (!opened_) KeepBreakpoints();
    } else if (!text.isEmpty()) {
        throw ScriptError("Cannot create file " + AutosavePath() +
                          ": it could not be read at startup and is kept; use \"save\" to keep the editor's text");
    }
}

void TForm1::KeepBreakpoints() const {
    QFile file(QFile::decodeName(QByteArray::fromStdString(BreakpointsPath())));
    const QString kept = debugger_->Breakpoints().Kept();
    if (kept.isEmpty()) file.remove();
    else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(kept.toUtf8());
}

void TForm1::closeEvent(QCloseEvent* e) {
    // The pictures first: their editors would go with the window, changes and all.
    if (!ForceClose && !Pictures->CloseEditors()) return e->ignore();
    if (MayClose()) e->accept();
    else e->ignore();
}

// "fonte.txt" is written while the window is still open, so that a failure can be acted on: after
// the first failure the window stays open and the text can be saved elsewhere; closing again quits.
bool TForm1::MayClose() {
    if (opened_) {
        try {
            return autosaved_ = opened_->MayClose(ForceClose);
        } catch (const std::exception& error) {
            runs_->Report(error);
            return false;
        }
    }
    if (autosaved_ || autosaveFailureTold_) return true;
    try {
        SaveAutosave();
        autosaved_ = true;
        return true;
    } catch (const std::exception& error) {
        if (ForceClose) {
            std::fprintf(stderr, "%s\n", error.what());  // a signal ends the program: no box waits
        } else if (!std::exchange(closeRefused_, true)) {
            if (runs_->Report(error) != BoxOutcome::CloseProgram) return false;
        }
        autosaveFailureTold_ = true;
        return true;
    }
}

namespace {
// Shows a file dialog that starts with the name last chosen in it; empty when cancelled.
QString ChooseFile(QFileDialog* dialog) {
    const QString last = dialog->property("lastName").toString();
    if (!last.isEmpty()) dialog->selectFile(last);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    CloseLeftoverPopups();
    if (!accepted || dialog->selectedFiles().isEmpty()) return {};
    const QString chosen = dialog->selectedFiles().first();
    dialog->setProperty("lastName", chosen);
    return chosen;
}
}  // namespace

void TForm1::BsaveClick() {
    const QString name = ChooseFile(
        ScriptDialog(Gravar, this, "Gravar", "Gravar fonte Kelvo", "Fontes Kelvo (*.fnt)", QFileDialog::AcceptSave));
    if (name.isEmpty()) return;
    const std::string path = QFile::encodeName(name).toStdString();
    WriteScriptFile(path, Fonte->document()->toRawText());
    FileChosen(name);
    if (opened_) opened_->SavedAs(path);
    ShowCaption();
    // Saving over the unread "fonte.txt" on purpose is what lets the autosave replace it.
    if (keepUnreadAutosave_ && SameFile(path, AutosavePath())) keepUnreadAutosave_ = false;
}

void TForm1::BloadClick() {
    const QString name = ChooseFile(
        ScriptDialog(Carreg, this, "Carreg", "Carregar fonte Kelvo", "Fonte Kelvo (*.fnt)", QFileDialog::AcceptOpen));
    if (!name.isEmpty()) OpenScript(name);
}

void TForm1::OpenScript(const QString& name) {
    const QString text = ReadScriptFile(name);
    // The file being left keeps its unsaved changes in its recovery copy.
    if (opened_ && Fonte->document()->isModified()) runs_->Guarded([this] { SaveAutosave(); });
    // One step of the editor's undo, so that Ctrl+Z brings back the text that was replaced.
    QTextCursor cursor(Fonte->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    Fonte->moveCursor(QTextCursor::Start);
    const std::string path = FileChosen(name);
    if (opened_) opened_->SavedAs(path);
    ShowCaption();
}

// An example that the guide links to, in the editor as "load" would put it, the window brought up.
void TForm1::OpenExample(const QString& path) {
    runs_->Guarded([&] { OpenScript(path); });
    raise();
    activateWindow();
}

// A script file was loaded or saved: its folder is where its pictures are looked for next, and the
// caption names it.
std::string TForm1::FileChosen(const QString& name) {
    const QFileInfo file(name);
    const std::string path = QFile::encodeName(file.absoluteFilePath()).toStdString();
    PictureFolders.ScriptFolder = FolderPart(path);
    lastFileName_ = file.fileName();
    return path;
}

void TForm1::SyncScript() {
    if (!scriptDirty_) return;
    Script.TakeText(InterpreterText(Fonte->document()->toRawText()));
    scriptDirty_ = false;
}

void TForm1::RodarClick() {
    if (Rodar->text() != "run") {
        ReturnToEditor();
        return;
    }
    Rodar->setText("stop");
    SyncScript();
    // The script is on disk before it can loop; a failure is shown before the first line runs,
    // while the text can still be saved elsewhere. The interpreter's copy, just brought up to date,
    // saves reading the editor a second time. An unread "fonte.txt" is kept (the user was told).
    try {
        if (opened_) {
            opened_->KeepRecovery(Script.Text());
        } else if (!keepUnreadAutosave_) {
            MakeFolders(autosaveFolder_);
            WriteInterpreterText(AutosavePath(), Script.Text());
        }
    } catch (const ScriptError& error) {
        if (runs_->Report(error) != BoxOutcome::Dismissed) return;
    }
    if (Script.Count() == 0) return;
    const bool editorHadFocus = Fonte->hasFocus() || !QApplication::focusWidget();
    QToolTip::hideText();
    Status->ShowRunning();
    Fonte->hide();
    if (editorHadFocus) setFocus(Qt::OtherFocusReason);
    if (!debugger_->Start()) runs_->Run(RunFromStart);
    ShowMainOver();
}

// Once lines gave control back with the screen still shown, the status line says how the main
// program stands rather than that it runs.
void TForm1::ShowMainOver() {
    if (Fonte->isHidden() && !debugger_->Stopped()) Status->MainOver(debugger_->OverText());
}

void TForm1::ReturnToEditor() {
    debugger_->Close();
    Rodar->setText("run");
    ScriptStopped();
    Timer1->stop();
    Fonte->show();
    Status->RunOver();
    ShowWhereKeysGo();
}

// What every mouse, key and timer handler does around its event: nothing while the error box is up
// (so a failing section cannot stack boxes), else the script brought up to date and its lines run
// by the run control, which looks for interrupts and replays held input afterwards. The status line
// names the `section` that the event runs, if any, while it runs.
// A run stopped by the debugger takes no input: the event is dropped.
void TForm1::RunEvent(std::string_view section, const ScriptEvent& event) {
    if (ErrorBoxShown() || debugger_->Stopped()) return;
    SyncScript();
    struct SectionShown {
        TForm1& form;
        bool shown;
        ~SectionShown() {
            if (shown) form.Status->SectionOver();
            form.ShowWhereKeysGo();
        }
    } shown{*this, !section.empty()};
    if (shown.shown) Status->ShowSection(QString::fromLatin1(section.data(), static_cast<qsizetype>(section.size())));
    if (!Running && Fonte->isHidden()) Status->ShowRunning();  // the event may resume the main program
    if (!debugger_->Event(event)) runs_->Run([&] { EventRun(event).RunOn(); });
    ShowMainOver();
}

// While the editor is shown without the keyboard focus, typed keys go to the window (and to a key
// section, when one is on): the status line says so.
void TForm1::ShowWhereKeysGo() { Status->ShowFocus(Fonte->isVisible() && !Fonte->hasFocus(), KeySectionOn()); }

void TForm1::TelaMouseDown(Qt::MouseButton, Qt::MouseButtons held, int x, int y) {
    unsigned buttons = 0;
    if (held & Qt::LeftButton) buttons |= LeftButton;
    if (held & Qt::RightButton) buttons |= RightButton;
    if (held & Qt::MiddleButton) buttons |= MiddleButton;
    RunEvent(SectionOfMouseDown(buttons),
             {ScriptEvent::Kind::MouseDown, buttons, static_cast<int16_t>(x), static_cast<int16_t>(y), 0});
}

void TForm1::TelaMouseMove(int x, int y) {
    RunEvent(SectionOfMouseMove(),
             {ScriptEvent::Kind::MouseMove, 0, static_cast<int16_t>(x), static_cast<int16_t>(y), 0});
}

void TForm1::FormKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    RunEvent(SectionOfKey(),
             {ScriptEvent::Kind::Key, 0, 0, 0, VirtualKeyFromQt(qtKey, modifiers & Qt::KeypadModifier)});
}

void TForm1::Timer1Timer() { RunEvent(SectionOfTimer(), {ScriptEvent::Kind::Tick}); }

// The position as the window system gave it (the widget's own position is already rounded), made
// relative to the screen, taken back from the view zoom and cut to the pixel under the pointer.
QPoint TForm1::ScreenPixel(const QMouseEvent& e) const {
    return PixelUnder((e.scenePosition() - QPointF(Tela->mapTo(this, QPoint(0, 0)))) / Tela->Zoom());
}

// On a scaled display, a press on the right or lower half of the screen's last column or row is,
// rounded, just outside the screen, so the window gets it: it belongs to the screen.
bool TForm1::ForwardToScreen(QMouseEvent* e) {
    if (!Fonte->isHidden() || !QRect(QPoint(), Tela->PixelSize()).contains(ScreenPixel(*e))) return false;
    const auto& handler = e->type() == QEvent::MouseMove ? Tela->OnMouseMove : Tela->OnMouseDown;
    if (handler) handler(e);
    return true;
}

void TForm1::mousePressEvent(QMouseEvent* e) {
    if (!ForwardToScreen(e)) QWidget::mousePressEvent(e);
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!ForwardToScreen(e)) QWidget::mouseDoubleClickEvent(e);
}

void TForm1::mouseMoveEvent(QMouseEvent* e) {
    if (!ForwardToScreen(e)) QWidget::mouseMoveEvent(e);
}

// The view's zoom keys act while the editor holds the focus or no key section is on: a key that
// the script's key section would receive always reaches it.
bool TForm1::ZoomShortcut(const QKeyEvent& e) {
    const ZoomKey key = ZoomKeyOf(e.key(), e.modifiers());
    if (key == ZoomKey::None || (!Fonte->hasFocus() && KeySectionOn())) return false;
    zoom_->Step(key);
    return true;
}

void TForm1::keyPressEvent(QKeyEvent* e) {
    if (ctrlHold_->Hold(*e) || ZoomShortcut(*e) || Keys->WindowKey(*e)) return;
    const int key = e->key();
    const auto modifiers = e->modifiers();
    runs_->Guarded([&] { FormKeyDown(key, modifiers); });
}

void TForm1::keyReleaseEvent(QKeyEvent* e) {
    ctrlHold_->Released(*e);
    QWidget::keyReleaseEvent(e);
}

bool TForm1::event(QEvent* e) {
    // Tab without Ctrl or Alt is consumed by focus navigation, which finds no control to move to.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return true;
    }
    // The window's own focus widget, not the application's: a window closing just before (a dialog,
    // the picture editor) leaves the application with none, and the editor that had it gets it back.
    if (e->type() == QEvent::WindowActivate && !focusWidget()) setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(e);
}

void TForm1::ScreenChanged() { Tela->update(); }

void TForm1::ShowScreen() { Tela->repaint(); }

// The window follows the screen at its view zoom; a maximised one stays so.
void TForm1::ResizeClient(int w, int h) {
    zoom_->ScreenResized(w, h);
    if (const int side = debugger_->PanelWidth(); side && !isMaximized()) resize(width() + side, height());
}

// A step back put back an earlier screen, perhaps of another size, or none yet: then the window's
// background shows through again, which the last picture had made Qt leave out.
void TForm1::ShowRestored() {
    if (!Screen.Empty() && QSize(Screen.Width, Screen.Height) != Tela->PixelSize())
        ResizeClient(Screen.Width, Screen.Height);
    Tela->setAttribute(Qt::WA_OpaquePaintEvent, false);
    Tela->update();
}

void TForm1::Sleep(int32_t ms) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(ms);
    // Short slices, so that an interrupt between them is seen quickly.
    for (auto now = steady_clock::now(); now < until; now = steady_clock::now()) {
        std::this_thread::sleep_for(std::min<steady_clock::duration>(until - now, milliseconds(20)));
        CallLineHook();
    }
}

void TForm1::ApplyTimer(bool enabled, uint32_t interval, bool restart) {
    if (!enabled || interval == 0) {
        Timer1->stop();
        return;
    }
    if (!restart && Timer1->isActive()) return;
    Timer1->start(static_cast<int>(std::min<uint32_t>(interval, INT32_MAX)));
    if (!Timer1->isActive()) throw ScriptError("Not enough timers available");
}
