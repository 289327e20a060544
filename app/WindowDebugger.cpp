// The window's debugger. It decides nothing about stopping or stepping (DebugRun does); it carries
// the window's breakpoints there, runs the moves through the run control, and shows the outcome.
#include "app/WindowDebugger.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/ConditionDialog.h"
#include "app/RunControl.h"
#include "app/ScriptEditor.h"
#include "app/StatusLine.h"
#include "events/Sections.h"
#include "run/MainOverText.h"
#include "run/StopText.h"

namespace {
// Carries a script run from stop to stop. Start, Event and Move each copy the editor's breakpoints
// into debug_ and hand one step of work to Act, which runs it under the run control and then
// either shows the stop in the panel or closes the panel. The script's timer is held during a stop
// and resumed before the next move. Whether a run is debugged is settled in Start and holds until
// Close; keys and panel buttons both end in Move.
DebugPanel::Move MoveOf(const QKeyEvent& e, bool& found) {
    using Move = DebugPanel::Move;
    // Other modifiers that Qt reports, such as the keypad's, are masked out, or the exact
    // comparisons below would fail for them.
    const auto mods = e.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    found = true;
    if (mods == Qt::NoModifier && e.key() == Qt::Key_F5) return Move::Continue;
    if (mods == Qt::NoModifier && e.key() == Qt::Key_F10) return Move::Step;
    if (mods == Qt::NoModifier && e.key() == Qt::Key_F11) return Move::StepFrame;
    if (mods == Qt::ShiftModifier && e.key() == Qt::Key_F10) return Move::StepBack;
    if (mods == Qt::ShiftModifier && e.key() == Qt::Key_F11) return Move::FrameBack;
    if (mods == Qt::ControlModifier && e.key() == Qt::Key_F10) return Move::RunToCursor;
    if (mods == Qt::ControlModifier && e.key() == Qt::Key_C) return Move::Stop;
    if (mods == Qt::ShiftModifier && e.key() == Qt::Key_F5) return Move::Stop;
    found = false;
    // A filler value: the caller must look at found first, or an unknown key would end the run.
    return Move::Stop;
}
}  // namespace

WindowDebugger::WindowDebugger(const DebuggerParts& parts)
    : parts_(parts), breakpoints_(new EditorBreakpoints(parts.editor)), panel_(new DebugPanel(&parts.window)) {
    panel_->hide();
    panel_->MoveAsked = [this](DebugPanel::Move move) { Move(move); };
    panel_->LineChosen = [this](int line) {
        QTextCursor cursor(parts_.editor.document()->findBlockByNumber(line));
        parts_.editor.setTextCursor(cursor);
    };
    // Toggles the script over the screen. The stop line is marked here as well, because ShowStop
    // marks it only when the editor is already showing.
    panel_->ScriptAsked = [this] {
        parts_.editor.setVisible(parts_.editor.isHidden());
        if (!parts_.editor.isHidden()) {
            parts_.editor.MarkStopLine(debug_.View().line);
            parts_.editor.setFocus();
        } else parts_.window.setFocus();
    };
    LineNumberMargin& margin = *parts_.editor.Margin();
    margin.HasBreakpoint = [this](int line) { return breakpoints_->Has(line); };
    margin.ConditionOf = [this](int line) { return breakpoints_->Condition(line); };
    margin.Clicked = [this](int line) { breakpoints_->Toggle(line); };
    margin.MenuAsked = [this](int line, const QPoint& at) { ConditionMenu(line, at); };
    // The first timeout after a stop may end a shortened interval; the full one is put back here,
    // or the timer would keep ticking at the shorter pace. A timer that is no longer active is
    // left alone, and the interval is capped because QTimer takes an int.
    QObject::connect(&parts_.scriptTimer, &QTimer::timeout, &parts_.window, [this] {
        if (!std::exchange(shortTick_, false) || !parts_.scriptTimer.isActive()) return;
        parts_.scriptTimer.setInterval(static_cast<int>(std::min<uint32_t>(Timer1State.Interval, INT32_MAX)));
    });
}

// The margin and the panel outlive this object by a moment in the window's end.
WindowDebugger::~WindowDebugger() {
    LineNumberMargin& margin = *parts_.editor.Margin();
    margin.HasBreakpoint = nullptr;
    margin.ConditionOf = nullptr;
    margin.Clicked = nullptr;
    margin.MenuAsked = nullptr;
    panel_->MoveAsked = nullptr;
    panel_->LineChosen = nullptr;
    panel_->ScriptAsked = nullptr;
}

void WindowDebugger::ConditionMenu(int line, const QPoint& at) {
    QMenu menu(&parts_.editor);
    QAction* condition = menu.addAction("condition...");
    QAction* remove = menu.addAction("remove breakpoint");
    remove->setEnabled(breakpoints_->Has(line));
    QAction* chosen = menu.exec(at);
    // A dismissed menu returns null, which matches neither action.
    if (chosen == remove) breakpoints_->Toggle(line);
    if (chosen == condition) AskCondition(line);
}

// The condition is read as OK is pressed, so that a mistake in it is told while it is being set.
ConditionDialog* WindowDebugger::AskCondition(int line) {
    auto* dialog = new ConditionDialog(&parts_.editor, line, breakpoints_->Condition(line), [](const QString& text) {
        std::string error;
        BreakCondition::Read(text.toStdString(), error);
        return QString::fromStdString(error);
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, breakpoints_,
                     [this, dialog, line] { breakpoints_->SetCondition(line, dialog->Condition()); });
    // Returns at once, without waiting for an answer. The dialog deletes itself on closing, so the
    // returned pointer holds only until then.
    dialog->open();
    return dialog;
}

void WindowDebugger::Arm() {
    // The iterator moves on before the call, since erasing a map entry invalidates an iterator
    // that still points to it.
    for (auto it = debug_.Breakpoints().begin(); it != debug_.Breakpoints().end();)
        debug_.ClearBreakpoint((it++)->first);
    for (const auto& [line, condition] : breakpoints_->All()) debug_.SetBreakpoint(line, condition.toStdString());
}

bool WindowDebugger::Start() {
    // False leaves the run to the caller. Breakpoints added to such a run have no effect until the
    // next Start, as Event also declines while debugging_ is false.
    debugging_ = !breakpoints_->Empty();
    if (!debugging_) return false;
    Arm();
    Act([this] { return debug_.Run({ScriptEvent::Kind::Start}); });
    return true;
}

bool WindowDebugger::Event(const ScriptEvent& event) {
    if (Stopped()) return true;  // the stopped run takes no input: it is dropped
    if (!debugging_) return false;
    Arm();
    Act([&] { return debug_.Run(event); });
    return true;
}

void WindowDebugger::Move(DebugPanel::Move move) {
    if (!Stopped()) return;
    if (move == DebugPanel::Move::Stop) return parts_.returnToEditor();
    // Text edited during the stop must reach the interpreter before the run goes on; Arm then
    // passes on the breakpoints as they stand now.
    parts_.syncScript();
    Arm();
    Act([&] {
        switch (move) {
        case DebugPanel::Move::Continue: return debug_.Continue();
        case DebugPanel::Move::Step: return debug_.Step();
        case DebugPanel::Move::StepFrame: return debug_.StepFrame();
        case DebugPanel::Move::StepBack: return debug_.StepBack();
        case DebugPanel::Move::FrameBack: return debug_.FrameBack();
        case DebugPanel::Move::RunToCursor: return debug_.RunTo(parts_.editor.textCursor().blockNumber());
        // Stop has already returned above; this case only completes the switch.
        case DebugPanel::Move::Stop: break;
        }
        return RunOutcome{};
    });
}

// A refused move leaves the run where it stood: only the status line tells why.
void WindowDebugger::Act(const std::function<RunOutcome()>& move) {
    // Read before the move, which can change it: afterwards it could no longer be told whether the
    // run came from a stop.
    const bool wasStopped = Stopped();
    if (!wasStopped) parts_.status.ShowRunning();
    else ResumeTimer();
    const RunOutcome outcome = parts_.runs.RunGuardedBy(move);
    if (outcome.kind != RunOutcome::Kind::Paused) {
        // Hiding comes before the isHidden test below, so a run that went on with the script
        // showing gets its status text too.
        if (wasStopped) HideScript();
        OpenPanel(false);
        if (parts_.editor.isHidden()) parts_.status.MainOver(OverText());
        return;
    }
    // Needed for a refused move as well, because ResumeTimer has already set the timer going
    // again.
    HoldTimer();
    if (!debug_.View().refused.empty()) return parts_.status.ShowStopped(QString::fromStdString(debug_.View().refused));
    ShowStop();
}

void WindowDebugger::ShowStop() {
    continueRefused_ = false;
    if (debug_.View().restored && parts_.showRestored) parts_.showRestored();
    OpenPanel(true);
    panel_->Show(debug_.View());
    if (!parts_.editor.isHidden()) parts_.editor.MarkStopLine(debug_.View().line);
    parts_.status.ShowStopped(QString::fromStdString(StopStatusText(debug_.View())));
}

// The run went on from a stop with the script over the screen: the screen is shown again.
void WindowDebugger::HideScript() {
    if (parts_.editor.isHidden()) return;
    parts_.editor.hide();
    parts_.window.setFocus();
}

void WindowDebugger::Close() {
    // What was kept for this run is dropped so that the next one does not inherit it. In
    // timerLeft_, -1 means that no remainder is held, while 0 is a tick already due.
    debug_.Abandon();
    debugging_ = false;
    continueRefused_ = false;
    shortTick_ = false;
    timerLeft_ = -1;
    OpenPanel(false);
}

void WindowDebugger::OpenPanel(bool open) {
    // Without this, each further stop would widen the window again by the panel's width.
    if (open == open_) return;
    open_ = open;
    QWidget& window = parts_.window;
    // The window grows and shrinks by the panel's width, so the other controls keep their room; a
    // maximized or full-screen window keeps its size and only the layout changes.
    if (!window.isMaximized() && !window.isFullScreen())
        window.resize(window.width() + (open ? DebugPanel::Width : -DebugPanel::Width), window.height());
    panel_->setVisible(open);
    if (!open) parts_.editor.MarkStopLine(-1);
    parts_.layOut();
}

// While stopped the timer stands still: it keeps what it had left, and runs that out on the move.
void WindowDebugger::HoldTimer() {
    QTimer& timer = parts_.scriptTimer;
    // An inactive timer leaves timerLeft_ as it was. The floor of 0 keeps a held remainder
    // distinct from -1.
    if (timer.isActive()) timerLeft_ = std::max(0, timer.remainingTime());
    timer.stop();
}

void WindowDebugger::ResumeTimer() {
    // Taken and cleared even when the timer turns out to be off, so that an old remainder cannot
    // shorten a later start.
    const int left = std::exchange(timerLeft_, -1);
    if (!Timer1State.Enabled || Timer1State.Interval == 0) return;
    const int interval = static_cast<int>(std::min<uint32_t>(Timer1State.Interval, INT32_MAX));
    // With an interval of 1000 and 300 left, the timer starts at 300 and shortTick_ has the
    // timeout handler restore 1000. With 0 left it starts at 1; with -1 it starts at the full 1000
    // and nothing needs restoring.
    shortTick_ = left >= 0 && left != interval;
    parts_.scriptTimer.start(left >= 0 ? std::max(1, left) : interval);
}

bool WindowDebugger::Key(const QKeyEvent& e) {
    // Comes before the test for a stop, so breakpoints can be toggled at any time. The editor must
    // have the focus because its cursor picks the line.
    if (e.key() == Qt::Key_F9 && !(e.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) &&
        parts_.editor.hasFocus()) {
        breakpoints_->Toggle(parts_.editor.textCursor().blockNumber());
        return true;
    }
    if (!Stopped()) return RunGoesOn(e);
    bool found = false;
    const DebugPanel::Move move = MoveOf(e, found);
    if (found) Move(move);
    return found;
}

// F5 continues from a stop; while a run with breakpoints goes on it would otherwise be the run
// button's "stop", and a press too many would end the session. A key section still gets its key.
bool WindowDebugger::RunGoesOn(const QKeyEvent& e) {
    const bool f5 =
        e.key() == Qt::Key_F5 && !(e.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    // False lets the key take its usual way: for other keys, for runs that are not debugged, and
    // for a script with a key section unless the editor has the focus.
    if (!f5 || !debugging_ || (KeySectionOn() && !parts_.editor.hasFocus())) return false;
    // Stays set until the next stop or Close, so OverText keeps giving this explanation when Act
    // writes the status line again.
    continueRefused_ = true;
    parts_.status.MainOver(OverText());
    return true;
}

QString WindowDebugger::OverText() const {
    return QString::fromStdString(continueRefused_ ? ContinueWhileRunningText() : MainOverText());
}
