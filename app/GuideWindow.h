// The language guide's window (F1): docs/language.md, built into the program. A link to a chapter
// scrolls to it, a link to an example script opens the script in the editor, "back" (or Alt+Left,
// or Backspace) returns to where the last link was followed from, and every other link of the
// Markdown is shown as plain text.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QTextBrowser;
class QToolButton;
class QUrl;

class GuideWindow : public QWidget {
public:
    // A window of its own, owned by `owner`; `openScript` opens an example script (its path) as
    // "load" does.
    GuideWindow(QWidget* owner, std::function<void(const QString& path)> openScript);
    QTextBrowser& Text() const { return *text_; }
    QToolButton& BackButton() const { return *back_; }
    void Follow(const QUrl& link);
    void Back();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;  // the text's keys for "back"

private:
    void ShowLinks();
    std::function<void(const QString&)> openScript_;
    QTextBrowser* text_;
    QToolButton* back_;
    std::vector<int> places_;  // where each link followed was read from, the last on top
};
