// The shortcuts, the language guide's window, and the rule that keys for a script go to the script.
#include "app/Shortcuts.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "app/FocusReturn.h"
#include "app/GuideWindow.h"

Shortcuts::Shortcuts(QWidget& window, QPlainTextEdit& editor, ShortcutActions actions)
    : QObject(&window), window_(window), editor_(editor), actions_(std::move(actions)) {
    editor_.installEventFilter(this);
}

Shortcuts::Action Shortcuts::ActionOf(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods = e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (mods == Qt::NoModifier && e.key() == Qt::Key_F5) return Action::RunOrStop;
    if (mods == Qt::ShiftModifier && e.key() == Qt::Key_F5) return Action::Stop;
    if (mods == Qt::NoModifier && e.key() == Qt::Key_F1) return Action::Guide;
    if (mods != Qt::ControlModifier) return Action::None;
    switch (e.key()) {
    case Qt::Key_S: return Action::Save;
    case Qt::Key_O: return Action::Load;
    case Qt::Key_N: return Action::New;
    default: return Action::None;
    }
}

bool Shortcuts::WindowKey(const QKeyEvent& e) {
    if (actions_.debugKey && actions_.debugKey(e)) return true;
    const Action action = ActionOf(e);
    return (action == Action::Stop || !actions_.keySectionOn()) && Act(action);
}

bool Shortcuts::eventFilter(QObject* watched, QEvent* e) {
    // The editor's own end still sends events after the window is gone: only key presses count.
    if (watched != &editor_ || e->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(e);
    if (actions_.debugKey && actions_.debugKey(key)) return true;
    return Act(ActionOf(key));
}

// Each action as its button does it; the window's save and load are guarded: no exception leaves
// a key handler.
bool Shortcuts::Act(Action action) {
    switch (action) {
    case Action::None: return false;
    case Action::Save: actions_.save(); break;
    case Action::Load: actions_.load(); break;
    case Action::RunOrStop: actions_.runOrStop(); break;
    case Action::Stop: return actions_.stop && actions_.stop();
    case Action::New: NewScript(); break;
    case Action::Guide: ShowGuide(); break;
    }
    return true;
}

void Shortcuts::NewScript() {
    QTextCursor cursor(editor_.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

// The guide is a window of its own, owned by the main window, made at its first use.
void Shortcuts::ShowGuide() {
    if (!guide_) {
        guide_ = new GuideWindow(&window_, actions_.openScript);
        ReturnFocusOnClose(*guide_);  // to the editor, where F1 was pressed, or to the window
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}
