// The editor's own context menu is kept, with "edit picture" added on top over a picture's name.
#include "app/PictureLinks.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <memory>

#include "app/HoverTips.h"
#include "app/PictureEditor.h"
#include "app/PictureList.h"
#include "app/PictureOpening.h"
#include "app/ScriptFile.h"
#include "files/PictureFiles.h"
#include "graphics/PictureAt.h"

// Watches the script editor's viewport for mouse presses and context menu requests and opens
// picture editors from them. Both routes use PictureUnder to find a picture's name at the pointer,
// then Open, which hands the saved callback to the new window. As a child of the editor, this
// object is destroyed with it.
PictureLinks::PictureLinks(QPlainTextEdit& editor, QWidget& owner, std::function<void()> saved)
    : QObject(&editor), editor_(editor), owner_(owner), saved_(std::move(saved)) {
    editor_.viewport()->installEventFilter(this);
}

std::optional<std::string> PictureLinks::PictureUnder(const QPoint& viewportPoint) const {
    QString line;
    int column;
    // Where there is no text under the point, line and column must not be used; column has no
    // initial value.
    if (!TextUnder(editor_, viewportPoint, line, column)) return std::nullopt;
    return PictureAt(InterpreterText(line), column);
}

PictureEditor* PictureLinks::Open(const std::string& file) {
    PictureEditor* editor = OpenPicture(&owner_, file);
    // OpenPicture may return null, which is passed on to the caller.
    if (editor) editor->OnSaved = saved_;
    return editor;
}

bool PictureLinks::CloseEditors() {
    for (PictureEditor* editor : owner_.findChildren<PictureEditor*>(Qt::FindDirectChildrenOnly))
        if (!editor->close()) return false;
    return true;
}

void PictureLinks::OpenFromList() {
    if (const std::optional<std::string> file = ChoosePicture(&owner_, PictureFilesIn(""))) Open(*file);
}

bool PictureLinks::ContextMenu(const QPoint& viewportPoint, const QPoint& globalPoint) {
    const std::optional<std::string> file = PictureUnder(viewportPoint);
    const std::unique_ptr<QMenu> menu(editor_.createStandardContextMenu(viewportPoint));
    QAction* edit = file ? new QAction(QStringLiteral("edit picture"), menu.get()) : nullptr;
    QAction* list = new QAction(QStringLiteral("open a picture..."), menu.get());
    // Null when the standard menu is empty; the insertions below then append instead.
    QAction* first = menu->actions().value(0);
    if (edit) menu->insertAction(first, edit);
    menu->insertAction(first, list);
    menu->insertSeparator(first);
    QAction* chosen = menu->exec(globalPoint);
    // A dismissed menu gives a null chosen, and edit is null without a picture. Testing chosen
    // first keeps the two nulls from matching and *file from being read while empty.
    if (chosen && chosen == edit) Open(*file);
    else if (chosen == list) OpenFromList();
    return true;
}

bool PictureLinks::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The modifiers must be Control alone: Ctrl+Shift with a click goes on to the editor, as
        // does a plain click.
        if (m->button() != Qt::LeftButton || m->modifiers() != Qt::ControlModifier) return false;
        const std::optional<std::string> file = PictureUnder(m->position().toPoint());
        // Returning false lets a Ctrl+click away from a picture's name act as usual in the editor.
        if (!file) return false;
        Open(*file);
        return true;
    }
    if (e->type() == QEvent::ContextMenu) {
        auto* c = static_cast<QContextMenuEvent*>(e);
        // ContextMenu returns true, which stops the editor from showing its own menu as a second
        // one.
        return ContextMenu(c->pos(), c->globalPos());
    }
    return QObject::eventFilter(watched, e);
}
