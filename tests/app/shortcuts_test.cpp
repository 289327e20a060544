// The window's shortcuts act while the editor has the focus or no key section is on, and never take
// a key that a key section would receive.
#include <QFileDialog>
#include <QTextBrowser>
#include <QTimer>

#include "EventsTestSupport.h"
#include "app/ScriptFile.h"
#include "app/Shortcuts.h"
#include "events/Sections.h"

namespace {
class ShortcutsTest : public EventsTest {
protected:
    void InTheEditor() {
        form->Fonte->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(form->Fonte->hasFocus());
    }
    // Accepts the next dialog named `name` with `path` once it shows, as a user picking the file would.
    void AcceptNextDialog(const char* name, const QString& path) {
        auto* poll = new QTimer(form.get());
        QObject::connect(poll, &QTimer::timeout, form.get(), [this, poll, name, path] {
            auto* dialog = form->findChild<QFileDialog*>(name);
            if (!dialog || !dialog->isVisible()) return;
            poll->deleteLater();
            poll->stop();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        poll->start(5);
    }
};

TEST_F(ShortcutsTest, ActInTheEditor) {
    form->Fonte->setPlainText("cls 255\nend");
    InTheEditor();
    const QString saved = dir.filePath("saved.fnt");
    AcceptNextDialog("Gravar", saved);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadScriptFile(saved), "cls 255\nend");

    WriteScriptFile(dir.filePath("other.fnt"), "cls 0\nend");
    AcceptNextDialog("Carreg", dir.filePath("other.fnt"));
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(form->Fonte->toPlainText(), "cls 0\nend");

    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form->Fonte->toPlainText(), "");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->Fonte->toPlainText(), "cls 0\nend") << "a new script is one step of the undo";

    Key(Qt::Key_F1);
    auto* guide = form->findChild<QWidget*>("Guide");
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->isVisible());
    ASSERT_TRUE(guide->findChild<QTextBrowser*>());
    EXPECT_TRUE(guide->findChild<QTextBrowser*>()->toPlainText().contains("The Kelvo language"));
    guide->close();

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    InTheEditor();
    Key(Qt::Key_F5);
    EXPECT_EQ(form->Rodar->text(), "stop");
    EXPECT_EQ(Registers[3], 0) << "cls 0 ran";
    Key(Qt::Key_F5);
    EXPECT_EQ(form->Rodar->text(), "run");
}

// The window holds the focus: with a key section on, every shortcut's key is the script's; without
// one, the shortcut acts.
TEST_F(ShortcutsTest, KeysForAKeySectionReachIt) {
    Run("kpress on\nend\n@keypr\nadd #20 1\nend");
    form->Rodar->click();
    ASSERT_FALSE(form->Fonte->hasFocus());
    ASSERT_TRUE(KeySectionOn());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int32_t code;
    } keys[] = {{Qt::Key_S, Qt::ControlModifier, 83},
                {Qt::Key_O, Qt::ControlModifier, 79},
                {Qt::Key_N, Qt::ControlModifier, 78},
                {Qt::Key_F5, {}, 116},
                {Qt::Key_F1, {}, 112}};
    for (const auto& k : keys) {
        const int32_t before = Registers[20];
        Key(k.key, k.modifiers);
        EXPECT_EQ(Registers[2], k.code);
        EXPECT_GT(Registers[20], before) << "the section ran (for Ctrl itself too)";
    }
    EXPECT_EQ(form->Rodar->text(), "run");
    EXPECT_FALSE(form->findChild<QFileDialog*>("Gravar"));
    EXPECT_FALSE(form->findChild<QWidget*>("Guide"));
    EXPECT_FALSE(form->Fonte->toPlainText().isEmpty());

    KeyHook = false;
    Key(Qt::Key_F5);
    EXPECT_EQ(form->Rodar->text(), "stop") << "no key section: F5 runs";
    form->Rodar->click();
}
}  // namespace
