// The guide's Markdown is the one that the documentation shows; what its links lead to, and the
// anchors of its headings, are read as the page reads them (files/GuideLinks.h).
#include "app/GuideWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "files/GuideLinks.h"
#include "graphics/PictureFolders.h"

namespace {
QString GuideMarkdown() {
    QFile file(":/guide/language.md");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                          : QStringLiteral("The guide is missing from this build.");
}

// The example script that a link names, where this Kelvo keeps its examples; empty when there is none.
QString ExamplePath(const GuideLink& link) {
    if (link.kind != GuideLink::Kind::Example || PictureFolders.ExamplesFolder.empty()) return {};
    const QString path = QFile::decodeName(QByteArray::fromStdString(PictureFolders.ExamplesFolder + link.target));
    return QFileInfo(path).isFile() ? path : QString();
}

GuideLink LinkOf(const QString& href) { return ReadGuideLink(href.toStdString()); }

// A link that leads nowhere that Kelvo opens keeps its text and loses the link's look.
void MakePlain(QTextCursor& span) {
    QTextCharFormat format = span.charFormat();
    format.setAnchor(false);
    format.clearProperty(QTextFormat::AnchorHref);
    format.clearForeground();
    format.setFontUnderline(false);
    span.setCharFormat(format);
}

// Each heading is the anchor that the links name.
void NameHeading(const QTextBlock& block) {
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorNames({QString::fromStdString(GuideAnchor(block.text().toStdString()))});
    cursor.mergeCharFormat(format);
}
}  // namespace

GuideWindow::GuideWindow(QWidget* owner, std::function<void(const QString& path)> openScript)
    : QWidget(owner, Qt::Window), openScript_(std::move(openScript)) {
    setObjectName("Guide");
    setWindowTitle("Kelvo  -  the language guide");
    back_ = new QToolButton;
    back_->setObjectName("GuideBack");
    back_->setText("back");
    back_->setToolTip("Back to where the last link was followed from (Alt+Left)");
    back_->setEnabled(false);
    connect(back_, &QToolButton::clicked, this, [this] { Back(); });
    text_ = new QTextBrowser;
    text_->setObjectName("GuideText");
    text_->setOpenLinks(false);  // a link never replaces the guide: Follow decides
    connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { Follow(link); });
    text_->installEventFilter(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(back_, 0, Qt::AlignLeft);
    column->addWidget(text_, 1);
    text_->setMarkdown(GuideMarkdown());
    ShowLinks();
    resize(720, 640);
}

void GuideWindow::ShowLinks() {
    std::vector<std::pair<int, int>> plain;  // spans, found before any is changed
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) NameHeading(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty()) continue;
            const GuideLink link = LinkOf(href);
            if (link.kind == GuideLink::Kind::Plain ||
                (link.kind == GuideLink::Kind::Example && ExamplePath(link).isEmpty()))
                plain.emplace_back(fragment.position(), fragment.position() + fragment.length());
        }
    }
    for (const auto& [from, to] : plain) {
        QTextCursor span(text_->document());
        span.setPosition(from);
        span.setPosition(to, QTextCursor::KeepAnchor);
        MakePlain(span);
    }
    text_->document()->setModified(false);
}

void GuideWindow::Follow(const QUrl& link) {
    const GuideLink to = LinkOf(link.toString());
    if (to.kind == GuideLink::Kind::Chapter) {
        places_.push_back(text_->verticalScrollBar()->value());
        back_->setEnabled(true);
        text_->scrollToAnchor(QString::fromStdString(to.target));
    } else if (const QString path = ExamplePath(to); !path.isEmpty()) {
        openScript_(path);
    }
}

void GuideWindow::Back() {
    if (places_.empty()) return;
    text_->verticalScrollBar()->setValue(places_.back());
    places_.pop_back();
    back_->setEnabled(!places_.empty());
}

// The text would take Alt+Left for a history of its own, which a guide that never leaves its page lacks.
bool GuideWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched != text_ || e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool back = (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier) ||
                      (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier);
    if (back) Back();
    return back;
}
