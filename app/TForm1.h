// The main window: the editor, the screen, the button strip and the timer, the event handlers
// that run the script, and what the interpreter asks of a window.
#pragma once

#include <QFileDialog>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "Unit5.h"
#include "app/ScriptEditor.h"
#include "app/TelaWidget.h"

class CtrlClickHold;
class FindingMarks;
class EditorScript;
class OpenedFile;
class Shortcuts;
class HoverTips;
class RunControl;
class PictureLinks;
class StatusLine;
class ScreenZoom;
class WindowDebugger;
struct ScriptEvent;

class TForm1 : public QWidget, public WindowHost {
public:
    // `scriptFile`: a script file that the window edits in place of "fonte.txt" (the bytes of its
    // absolute path); it is read by OpenScriptFile once the window is up.
    explicit TForm1(const std::string& scriptFile = {});
    ~TForm1() override;

    TelaWidget* Tela;
    ScriptEditor* Fonte;
    QFileDialog* Carreg = nullptr;  // made at the first "load"
    QFileDialog* Gravar = nullptr;  // made at the first "save"
    QTimer* Timer1;
    QWidget* Panel1;
    QToolButton* Bsave;
    QToolButton* Bload;
    QToolButton* Rodar;
    StatusLine* Status;   // between "load" and "run"
    HoverTips* Hover;     // the editor's tooltips
    FindingMarks* Marks;  // the script check's underlines and the cursor line's finding
    Shortcuts* Keys;      // Ctrl+S, Ctrl+O, F5, Ctrl+N, F1

    PictureLinks* Pictures;  // Ctrl+click on a picture's name opens the picture editor

    // Event handlers. Each runs inside Runs().Guarded(): an error that leaves it reaches the error box.
    void RodarClick();
    void BsaveClick();
    void BloadClick();
    void FormCreate();
    void FormDestroy();
    void TelaMouseDown(Qt::MouseButton button, Qt::MouseButtons held, int x, int y);
    void FormKeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void Timer1Timer();
    void TelaMouseMove(int x, int y);

    // What runs the script, stops it, and holds back input meanwhile.
    RunControl& Runs() const { return *runs_; }
    // The breakpoints, and the run stopped at one with its panel.
    WindowDebugger& Debugger() const { return *debugger_; }
    // The stop branch of RodarClick: back to the editor; also where an interrupted script ends.
    void ReturnToEditor();
    // Tells in the status line where typed keys go while the editor is shown.
    void ShowWhereKeysGo();
    void ShowMainOver();
    // Brings the interpreter's copy of the script up to date with the editor.
    void SyncScript();
    // Reads a script file into the editor, as "load" does with the file chosen (one undo step).
    void OpenScript(const QString& name);
    // The same for an example script that the language guide links to; the window comes to the front.
    void OpenExample(const QString& path);
    // Reads the script file that the window was opened on (or its newer recovery copy).
    void OpenScriptFile();
    // Writes the editor's text where it is kept between starts: "fonte.txt" (which it refuses to
    // replace when that could not be read), or the recovery copy of the script file it edits.
    void SaveAutosave();
    std::string AutosavePath() const;     // the bytes of the path of "fonte.txt"
    std::string BreakpointsPath() const;  // beside it: the editor's breakpoints, one a line
    std::string KeepPath() const;         // the file SaveAutosave writes
    // The folder that stands for the executable's folder; tests point it at a temporary folder.
    static QString ExecutableFolder;
    // Set when the program must end whatever happens (a signal): a failed autosave is not waited on.
    bool ForceClose = false;

    // WindowHost
    void ScreenChanged() override;
    void ShowScreen() override;
    void ResizeClient(int w, int h) override;
    void Sleep(int32_t ms) override;
    void ApplyTimer(bool enabled, uint32_t interval, bool restart) override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool) override { return true; }

private:
    void BuildControls();
    void LayOut();
    void ConnectHandlers();
    void RunEvent(std::string_view section, const ScriptEvent& event);
    bool MayClose();
    void ShowCaption();
    void ShowLevel();  // the caption and the status line say "level 2" for a script of level 2
    void ReadAutosave();
    void KeepBreakpoints() const;
    void ShowRestored();
    std::string FileChosen(const QString& name);
    QPoint ScreenPixel(const QMouseEvent& e) const;
    bool ForwardToScreen(QMouseEvent* e);
    bool ZoomShortcut(const QKeyEvent& e);
    static std::string ExecutableFolderPath();
    bool scriptDirty_ = true;
    bool keepUnreadAutosave_ = false;   // fonte.txt exists but could not be loaded at startup
    std::string unreadAutosaveError_;   // why, for the error box once the window is up
    bool closeRefused_ = false;         // a close was refused once because "fonte.txt" could not be written
    bool autosaved_ = false;            // "fonte.txt" holds the editor's text, written at a close
    bool autosaveFailureTold_ = false;  // the close went ahead after the failure was shown
    std::unique_ptr<RunControl> runs_;
    std::unique_ptr<WindowDebugger> debugger_;
    int level_ = 1;                               // of the script in the editor
    std::unique_ptr<EditorScript> editorScript_;  // the editor's text as lines, for the check and the hover texts
    QMetaObject::Connection focusWatch_;
    QString lastFileName_;                // the script file last loaded or saved, for the caption
    std::unique_ptr<OpenedFile> opened_;  // the script file the window edits, if any
    std::unique_ptr<ScreenZoom> zoom_;    // the size at which the screen is shown
    CtrlClickHold* ctrlHold_ = nullptr;   // a Ctrl press that may begin a Ctrl+click on the editor
    std::string autosaveFolder_;          // where "fonte.txt" lives: the executable's folder or the user's
};
