// The editor's own context menu is kept, with "edit picture" added on top over a picture's name.
#include "app/PictureLinks.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <memory>

#include "app/HoverTips.h"
#include "app/PictureEditor.h"
#include "app/PictureOpening.h"
#include "app/ScriptFile.h"
#include "graphics/PictureAt.h"

PictureLinks::PictureLinks(QPlainTextEdit& editor, QWidget& owner, std::function<void()> saved)
    : QObject(&editor), editor_(editor), owner_(owner), saved_(std::move(saved)) {
    editor_.viewport()->installEventFilter(this);
}

std::optional<std::string> PictureLinks::PictureUnder(const QPoint& viewportPoint) const {
    QString line;
    int column;
    if (!TextUnder(editor_, viewportPoint, line, column)) return std::nullopt;
    return PictureAt(InterpreterText(line), column);
}

PictureEditor* PictureLinks::Open(const std::string& file) {
    PictureEditor* editor = OpenPicture(&owner_, file);
    if (editor) editor->OnSaved = saved_;
    return editor;
}

bool PictureLinks::ContextMenu(const QPoint& viewportPoint, const QPoint& globalPoint) {
    const std::optional<std::string> file = PictureUnder(viewportPoint);
    if (!file) return false;
    const std::unique_ptr<QMenu> menu(editor_.createStandardContextMenu(viewportPoint));
    QAction* edit = new QAction(QStringLiteral("edit picture"), menu.get());
    menu->insertAction(menu->actions().value(0), edit);
    menu->insertSeparator(menu->actions().value(1));
    if (menu->exec(globalPoint) == edit) Open(*file);
    return true;
}

bool PictureLinks::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || m->modifiers() != Qt::ControlModifier) return false;
        const std::optional<std::string> file = PictureUnder(m->position().toPoint());
        if (!file) return false;
        Open(*file);
        return true;
    }
    if (e->type() == QEvent::ContextMenu) {
        auto* c = static_cast<QContextMenuEvent*>(e);
        return ContextMenu(c->pos(), c->globalPos());
    }
    return QObject::eventFilter(watched, e);
}
