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

class InterruptControl;

class TForm1 : public QWidget, public WindowHost {
public:
    TForm1();
    ~TForm1() override;

    TelaWidget* Tela;
    ScriptEditor* Fonte;
    QFileDialog* Carreg = nullptr;  // made at the first "load": see LoadDialog
    QFileDialog* Gravar = nullptr;  // made at the first "save": see SaveDialog
    QTimer* Timer1;
    QWidget* Panel1;
    QToolButton* Bsave;
    QToolButton* Bload;
    QToolButton* Rodar;

    // Event handlers. Each runs inside Guarded(): an error that leaves it reaches the error box.
    void RodarClick();
    void BsaveClick();
    void BloadClick();
    void FormCreate();
    void FormDestroy();
    void TelaMouseDown(Qt::MouseButton button, Qt::MouseButtons held, int x, int y);
    void FormKeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void Timer1Timer();
    void FonteKeyUp();
    void TelaMouseMove(int x, int y);

    // The stop branch of RodarClick: back to the editor; also where an interrupted script ends.
    void ReturnToEditor();
    // Brings the interpreter's copy of the script up to date with the editor.
    void SyncScript();
    // Reads a script file into the editor, as "load" does with the file chosen.
    void OpenScript(const QString& name);
    // Writes "fonte.txt" beside the executable.
    void SaveAutosave();
    QString AutosavePath() const;
    // The folder that stands for the executable's folder; tests point it at a temporary folder.
    static QString ExecutableFolder;

    // WindowHost
    void ScreenChanged() override;
    void ShowScreen() override;
    void ResizeClient(int w, int h) override;
    void Sleep(int32_t ms) override;
    void ApplyTimer(bool enabled, uint32_t interval, bool restart) override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool) override { return true; }

private:
    void BuildControls();
    QFileDialog* LoadDialog();
    QFileDialog* SaveDialog();
    void LayOut();
    void ConnectHandlers();
    bool scriptDirty_ = true;
    bool keepUnreadAutosave_ = false;  // fonte.txt exists but could not be loaded at startup
    std::unique_ptr<InterruptControl> interrupts_;
};
