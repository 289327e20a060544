// The language guide that F1 opens in the window: its contents name every chapter, a link to a
// chapter scrolls there and "back" returns, a link to an example opens it in the editor and leaves
// the guide as it was, and a link that leads nowhere Kelvo opens is plain text.
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <vector>

#include "EventsTestSupport.h"
#include "app/ScriptFile.h"
#include "files/GuideLinks.h"
#include "graphics/PictureFolders.h"

namespace {
struct Link {
    QString href;
    int position;  // of the link's middle character
};

std::vector<Link> LinksIn(const QTextDocument& doc) {
    std::vector<Link> links;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QString href = it.fragment().charFormat().anchorHref(); !href.isEmpty())
                links.push_back({href, it.fragment().position() + it.fragment().length() / 2});
    return links;
}

// The chapters' headings, by their anchors, and the first one's position.
std::vector<std::string> Chapters(const QTextDocument& doc, int* first = nullptr) {
    std::vector<std::string> anchors;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2) continue;
        if (first && anchors.empty()) *first = block.position();
        anchors.push_back(GuideAnchor(block.text().toStdString()));
    }
    return anchors;
}

class GuideTest : public EditorFocusedTest {
protected:
    QTextBrowser& OpenGuide() {
        Key(Qt::Key_F1);
        const auto browsers = form->findChildren<QTextBrowser*>();
        EXPECT_EQ(browsers.size(), 1);
        if (browsers.empty()) throw std::runtime_error("F1 showed no guide");
        return *browsers.front();
    }
    // A click on text position `position`, scrolled into view first, as a reader clicks a link;
    // where the view was when clicked.
    static int ClickAt(QTextBrowser& guide, int position) {
        QTextCursor cursor(guide.document());
        cursor.setPosition(position);
        guide.setTextCursor(cursor);
        guide.ensureCursorVisible();
        QCoreApplication::processEvents();
        const int from = guide.verticalScrollBar()->value();
        const QRect at = guide.cursorRect(cursor);
        QTest::mouseClick(guide.viewport(), Qt::LeftButton, {}, at.center() + QPoint(1, 0));
        QCoreApplication::processEvents();
        return from;
    }
    static const Link* LinkTo(const std::vector<Link>& links, const QString& href) {
        for (const Link& link : links)
            if (link.href == href) return &link;
        return nullptr;
    }
    // The heading at the top of the guide's view.
    static QString TopHeading(QTextBrowser& guide) { return guide.cursorForPosition(QPoint(4, 4)).block().text(); }
};

TEST_F(GuideTest, ContentsNameEveryChapterAndEveryChapterLinkLeadsToOne) {
    QTextBrowser& guide = OpenGuide();
    int firstChapter = 0;
    const std::vector<std::string> chapters = Chapters(*guide.document(), &firstChapter);
    ASSERT_GT(chapters.size(), 10u);
    std::vector<std::string> contents;
    for (const Link& link : LinksIn(*guide.document())) {
        const GuideLink to = ReadGuideLink(link.href.toStdString());
        if (to.kind != GuideLink::Kind::Chapter) continue;
        if (link.position < firstChapter) contents.push_back(to.target);
        bool found = false;
        for (QTextBlock block = guide.document()->begin(); block.isValid() && !found; block = block.next())
            found = block.blockFormat().headingLevel() > 0 && GuideAnchor(block.text().toStdString()) == to.target;
        EXPECT_TRUE(found) << "a link to a heading that is not there: " << link.href.toStdString();
    }
    EXPECT_EQ(contents, chapters) << "the contents list every chapter, in order";
}

TEST_F(GuideTest, ChapterLinksScrollThereAndBackReturns) {
    QTextBrowser& guide = OpenGuide();
    auto* back = form->findChild<QToolButton*>("GuideBack");
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->isEnabled()) << "nothing to go back to yet";
    const std::vector<Link> links = LinksIn(*guide.document());
    const struct {
        const char* href;
        const char* heading;
    } chapters[] = {
        {"#the-debugger", "The debugger"}, {"#finding-mistakes", "Finding mistakes"}, {"#colours", "Colours"}};
    for (const auto& chapter : chapters) {
        SCOPED_TRACE(chapter.href);
        const Link* link = LinkTo(links, chapter.href);
        ASSERT_TRUE(link);
        guide.verticalScrollBar()->setValue(0);
        ClickAt(guide, link->position);
        const int from = guide.verticalScrollBar()->value();
        EXPECT_EQ(TopHeading(guide).toStdString(), chapter.heading) << "the chapter's heading at the top";
        EXPECT_TRUE(guide.toPlainText().startsWith("The Kelvo language")) << "still the guide";
        EXPECT_TRUE(back->isEnabled());
        back->click();
        EXPECT_LT(guide.verticalScrollBar()->value(), from);
        EXPECT_EQ(guide.verticalScrollBar()->value(), 0) << "back where the link was";
    }
    // Alt+Left and Backspace go back too, one link at a time: from the top to "Errors", from there
    // by the first link to a chapter below its heading.
    ClickAt(guide, LinkTo(links, "#errors")->position);
    ASSERT_EQ(TopHeading(guide), "Errors");
    int errors = -1;
    for (QTextBlock block = guide.document()->begin(); block.isValid() && errors < 0; block = block.next())
        if (block.blockFormat().headingLevel() == 2 && block.text() == "Errors") errors = block.position();
    ASSERT_GT(errors, 0);
    const Link* below = nullptr;
    for (const Link& link : links)
        if (!below && link.position > errors && link.href.startsWith('#')) below = &link;
    ASSERT_TRUE(below);
    const int from = ClickAt(guide, below->position);
    ASSERT_GT(from, 0);
    ASSERT_NE(guide.verticalScrollBar()->value(), from);
    QTest::keyClick(&guide, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(guide.verticalScrollBar()->value(), from);
    QTest::keyClick(&guide, Qt::Key_Backspace);
    EXPECT_EQ(guide.verticalScrollBar()->value(), 0);
    EXPECT_FALSE(back->isEnabled());
}

// Where the examples are, a link to one opens it in the editor; without them, it is plain text as
// every link is that leads nowhere Kelvo opens (a folder, a source file).
TEST_F(GuideTest, ExampleLinksOpenTheExampleAndOtherLinksArePlainText) {
    for (const bool examplesThere : {true, false}) {
        SCOPED_TRACE(examplesThere ? "with the examples" : "without them");
        if (!examplesThere) {
            CloseWindow();
            OpenWindow();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            ClickIntoTheText();
        }
        PictureFolders.ExamplesFolder = examplesThere ? KELVO_SOURCE_DIR "/examples/" : "";
        form->Fonte->setPlainText("cls 0");
        QTextBrowser& guide = OpenGuide();
        const QString shown = guide.toPlainText();
        const std::vector<Link> links = LinksIn(*guide.document());
        int examples = 0;
        for (const Link& link : links) {
            const GuideLink to = ReadGuideLink(link.href.toStdString());
            EXPECT_NE(to.kind, GuideLink::Kind::Plain) << link.href.toStdString() << " is still a link";
            examples += to.kind == GuideLink::Kind::Example;
        }
        EXPECT_EQ(examples > 0, examplesThere);
        // "examples/" in the opening paragraph, now plain: a click on it changes nothing.
        const int folder = shown.indexOf("examples/");
        ASSERT_GE(folder, 0);
        ClickAt(guide, folder + 3);
        EXPECT_EQ(guide.toPlainText().toStdString(), shown.toStdString());
        EXPECT_EQ(form->Fonte->toPlainText().toStdString(), "cls 0");

        const Link* hello = LinkTo(links, "../examples/hello.fnt");
        if (!examplesThere) {
            EXPECT_FALSE(hello);
            continue;
        }
        ASSERT_TRUE(hello);
        ClickAt(guide, hello->position);
        EXPECT_EQ(form->Fonte->toPlainText(), ReadScriptFile(QString(KELVO_SOURCE_DIR "/examples/hello.fnt")));
        EXPECT_EQ(guide.toPlainText().toStdString(), shown.toStdString()) << "the guide stays as it was";
        form->Fonte->undo();
        EXPECT_EQ(form->Fonte->toPlainText().toStdString(), "cls 0") << "one step of the undo, as \"load\"";
    }
}
}  // namespace
