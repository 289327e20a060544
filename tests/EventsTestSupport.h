// A window for the event tests, with presses, moves and keys simulated through the window system
// side of Qt (the QWindow), so that focus, the implicit mouse grab and key routing all apply.
#pragma once

#include <QTest>
#include <QWindow>

#include "QuietErrorBox.h"
#include "TestSupport.h"

class EventsTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        // Buttons that a test left held would be held in the next test of this process.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (QTestPrivate::qtestMouseButtons & b) QTest::mouseRelease(Window(), b, {}, lastPos_);
        FormTest::TearDown();
    }

    QWindow* Window() const { return form->windowHandle(); }
    // The screen sits at the client area's top-left corner: window and screen points are the same.
    void Press(Qt::MouseButton b, QPoint p) {
        lastPos_ = p;
        QTest::mousePress(Window(), b, {}, p);
    }
    void Release(Qt::MouseButton b, QPoint p) {
        lastPos_ = p;
        QTest::mouseRelease(Window(), b, {}, p);
    }
    void Click(Qt::MouseButton b, QPoint p) {
        Press(b, p);
        Release(b, p);
    }
    void Move(QPoint p) {
        lastPos_ = p;
        QTest::mouseMove(Window(), p);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Window(), key, modifiers); }

    QuietErrorBox errorBox;

private:
    QPoint lastPos_;
};

// The user works in the editor: it has the keyboard focus, so the status line follows its cursor.
class EditorFocusedTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        ClickIntoTheText();
    }
    void ClickIntoTheText() {
        form->Fonte->setFocus();
        QCoreApplication::processEvents();
    }
};
