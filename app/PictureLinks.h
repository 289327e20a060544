// Picture names in the script editor as links: Ctrl+click on the picture operand of "shape" or
// "fig", or "edit picture" in the context menu there, opens it in the picture editor; "open a
// picture..." in the context menu anywhere lists the working folder's pictures to open one.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

class PictureEditor;
class QPlainTextEdit;
class QPoint;

class PictureLinks : public QObject {
public:
    // `saved` runs after each save of a picture opened here.
    PictureLinks(QPlainTextEdit& editor, QWidget& owner, std::function<void()> saved);
    // The picture file ("ball.bmp") named under a point of the editor's viewport, if any.
    std::optional<std::string> PictureUnder(const QPoint& viewportPoint) const;
    // Opens the editor on that file (see OpenPicture); nullptr when none was opened.
    PictureEditor* Open(const std::string& file);
    // The list of the working folder's pictures; the one chosen is opened.
    void OpenFromList();
    // Closes the picture editors of the owner, each asking about changes not saved; false when one
    // stays open.
    bool CloseEditors();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool ContextMenu(const QPoint& viewportPoint, const QPoint& globalPoint);
    QPlainTextEdit& editor_;
    QWidget& owner_;
    std::function<void()> saved_;
};
