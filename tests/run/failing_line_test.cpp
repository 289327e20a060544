// A failing script names the same line, gives the same error text and leaves the same registers in
// every front end: the window (its error box and the line selected in the editor), the headless
// run (its report on the error stream) and the page (the run layer's outcome, called as the page's
// glue calls it).
#include <QTest>
#include <QTextCursor>
#include <array>
#include <cstdint>
#include <sstream>
#include <utility>

#include "QuietErrorBox.h"
#include "TestSupport.h"
#include "WorkingFolder.h"
#include "cli/HeadlessRun.h"
#include "events/Sections.h"
#include "run/RunGuarded.h"
#include "run/StartValues.h"

namespace {
// What a front end reports of a failed run: the line from 0, the error's text and the registers.
struct Failure {
    int32_t line = -1;
    std::string text;
    std::array<int32_t, RegisterCount + 1> registers{};
};

struct FailingScript {
    const char* what;
    const char* script;
    int32_t line;
    const char* text;
};

// clang-format off
const FailingScript failingScripts[] = {
    {"the main program", "let #1 0\nlet #3 5\ndiv #2 #1\nend", 2, "Division by zero."},
    {"a section", "let #4 2\ntimer on 20\nend\n@timer\nadd #30 1\ndiv #30 0\nend", 5, "Division by zero."},
    {"a joined add-and-jump", "let #1 0\n:top\nadd #1 1\nif< #1 3 top\ndiv #1 0\nend", 4, "Division by zero."},
    {"past the end: the last line fails with no line after it", "let #1 4\nshape 1 \"nofile\"", 1, "Cannot open file nofile.bmp."},
};
// clang-format on

class FailingLine : public FormTest {
protected:
    // The window, opened afresh as a new process would: the run button, the error box closed with
    // Ctrl+C, the editor back with the failing line selected.
    Failure InTheWindow(const FailingScript& c) {
        CloseWindow();
        OpenWindow();
        QuietErrorBox box;
        box.outcome = BoxOutcome::Interrupt;
        Run(c.script);
        Failure f;
        if (!QTest::qWaitFor([&] { return !box.texts.isEmpty(); })) return f;
        f.line = form->Fonte->textCursor().blockNumber();
        f.text = box.texts[0].toStdString();
        f.registers = Registers;
        return f;
    }

    // The headless run: "name:line: text" on the error stream, lines counted from 1.
    static Failure Headless(const FailingScript& c) {
        const WorkingFolder folder;
        folder.Write("s.fnt", c.script);
        Options o;
        o.mode = Options::Mode::Headless;
        o.script = "s.fnt";
        o.milliseconds = 1000;
        std::ostringstream out, err;
        Failure f;
        if (RunHeadless(o, out, err) != RunFailed) return f;
        const std::string report = err.str();
        const std::string prefix = "s.fnt:";
        const std::size_t colon = report.find(": ", prefix.size());
        if (report.rfind(prefix, 0) != 0 || colon == std::string::npos || report.back() != '\n') return f;
        f.line = std::stoi(report.substr(prefix.size(), colon - prefix.size())) - 1;
        f.text = report.substr(colon + 2, report.size() - colon - 3);
        f.registers = Registers;
        return f;
    }

    // The page: its start values, "run", then one tick of its timer if the program switched it on.
    static Failure AsThePage(const FailingScript& c) {
        WindowHost* const window = std::exchange(Host, nullptr);
        WindowStartValues();
        Script.SetText(c.script);
        BufferMode = false;
        RunOutcome run = RunProgram();
        if (run.kind == RunOutcome::Kind::Ended && Timer1State.Enabled) run = RunGuarded(TimerTickEvent);
        Host = window;
        Failure f;
        if (run.kind != RunOutcome::Kind::Failed) return f;
        f.line = run.line;
        f.text = run.text;
        f.registers = Registers;
        return f;
    }
};

TEST_F(FailingLine, EveryFrontEndNamesTheSameLineTextAndRegisters) {
    for (const FailingScript& c : failingScripts) {
        SCOPED_TRACE(c.what);
        const Failure window = InTheWindow(c);
        const Failure headless = Headless(c);
        const Failure page = AsThePage(c);
        EXPECT_EQ(window.line, c.line);
        EXPECT_EQ(window.text, c.text);
        EXPECT_EQ(headless.line, window.line);
        EXPECT_EQ(headless.text, window.text);
        EXPECT_EQ(headless.registers, window.registers);
        EXPECT_EQ(page.line, window.line);
        EXPECT_EQ(page.text, window.text);
        EXPECT_EQ(page.registers, window.registers);
        EXPECT_NE(window.registers[9], 0) << "the start values were set";
    }
}
}  // namespace
