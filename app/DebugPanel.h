// The debug panel beside the screen while the debugger holds a run: the stopped line among its
// neighbours, the registers in use (the ones the last move changed highlighted), the picture slots
// and, on request, the back buffer (in tabs), the hooks, the timer, the buffer mode; a button per
// move.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "run/StopView.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QTabWidget;
class QListWidget;
class QTableWidget;
class QToolButton;

class DebugPanel : public QWidget {
public:
    enum class Move { Continue, Step, StepFrame, StepBack, FrameBack, RunToCursor, Stop };
    static constexpr int Width = 320;
    explicit DebugPanel(QWidget* parent);
    std::function<void(Move)> MoveAsked;
    std::function<void(int)> LineChosen;  // a listed line clicked: the line from 0
    std::function<void()> ScriptAsked;    // "script": the editor shown over the screen, or hidden
    // Shows the stopped run: `view` from the debugger, the rest read from the module state.
    void Show(const StopView& view);

    // One register as the table shows it.
    struct Row {
        int reg;
        QString name, decimal, hex;
        QColor swatch;
        bool changed;
    };
    const std::vector<Row>& Rows() const { return rows_; }
    // The lines listed around the stopped one, and which of them is it.
    QStringList Listed() const;
    int MarkedLine() const { return marked_; }
    QString StateText() const;
    // The hexadecimal and colour columns, hidden until asked for ("hex, colour").
    void ShowHex(bool on);
    bool HexShown() const;

private:
    void ShowLines(int32_t line);
    void ShowRegisters(const StopView& view);
    void ShowState();
    void ShowPictures();
    QToolButton* MoveButton(const QString& caption, const QString& key, Move move);
    QWidget* MakeRegisterTable();
    QWidget* MakeSlotGrid();
    QGridLayout* MakeMoveButtons();

    QLabel* where_;
    QListWidget* lines_;
    QTableWidget* registers_;
    QLabel* state_;
    QCheckBox* hex_;
    std::vector<QLabel*> slots_;
    QTabWidget* tabs_;
    QLabel* back_;
    std::vector<Row> rows_;
    int marked_ = -1;
    int first_ = 0;  // the first line listed
};
