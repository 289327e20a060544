// The language's own tests: each file in tests/scripts is a script whose comment lines say what must
// happen. "] then EVENT" lines add events after the main program, in order: "tick", "key CODE",
// "move X Y", "click BUTTONS X Y" (BUTTONS: left, right, middle, left+right). "] expect WHAT = VALUE"
// lines say what the state must be at the end: a register ("#10"), a name ("name #10"), NextLine,
// Running, RandomSeed, CurrentLine, Command, Arg1 to Arg5, or an error (one line for each, in order).
// Every file runs three times from a fresh state, with hot loops in machine code, by the fast forms
// alone and with every line the general way (RunWays.h); each run must meet every expectation, and
// all end in the same state.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/ScriptFile.h"
#include "events/Sections.h"
#include "fuzz/RunWays.h"
#include "fuzz/ScriptState.h"
#include "interpreter/Runner.h"

namespace {
const QString ScriptsDir = KELVO_SOURCE_DIR "/tests/scripts";

struct Expectation {
    std::string what, value;
};

struct ScriptFile {
    std::string text;
    std::vector<std::function<void()>> events;
    std::vector<Expectation> expectations;
};

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while ((pos = s.find_first_not_of(' ', pos)) != std::string::npos) {
        const std::size_t end = std::min(s.find(' ', pos), s.size());
        out.push_back(s.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

// The event of a "] then" line, or none (a failure is added) when it is not one.
std::function<void()> EventOf(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    const auto number = [&](std::size_t i) { return static_cast<int16_t>(std::stoi(w.at(i))); };
    if (w.size() == 1 && w[0] == "tick") return TimerTickEvent;
    if (w.size() == 2 && w[0] == "key") return [code = static_cast<uint16_t>(std::stoi(w[1]))] { KeyDownEvent(code); };
    if (w.size() == 3 && w[0] == "move") return [x = number(1), y = number(2)] { MouseMoveEvent(x, y); };
    if (w.size() == 4 && w[0] == "click") {
        unsigned held = 0;
        using Buttons = std::pair<const char*, unsigned>;
        for (const auto& [name, bit] :
             {Buttons{"left", LeftButton}, Buttons{"right", RightButton}, Buttons{"middle", MiddleButton},
              Buttons{"left+right", LeftButton | RightButton}})
            if (w[1] == name) held = bit;
        if (held) return [held, x = number(2), y = number(3)] { MouseDownEvent(held, x, y); };
    }
    ADD_FAILURE() << "not an event: " << line;
    return nullptr;
}

ScriptFile ReadTestScript(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    ScriptFile out;
    out.text = InterpreterText(DecodeScript(file.readAll()));
    std::size_t start = 0;
    while (start < out.text.size()) {
        const std::size_t end = std::min(out.text.find('\n', start), out.text.size());
        const std::string line = out.text.substr(start, end - start);
        start = end + 1;
        if (line.starts_with("] then ")) {
            if (auto event = EventOf(line.substr(7))) out.events.push_back(std::move(event));
        } else if (line.starts_with("] expect ")) {
            const std::size_t equals = line.find(" =", 9);
            if (equals == std::string::npos) {
                ADD_FAILURE() << "an expectation without \" = \": " << line;
                continue;
            }
            const std::size_t value = std::min(equals + 3, line.size());
            out.expectations.push_back({line.substr(9, equals - 9), line.substr(value)});
        }
    }
    return out;
}

// Runs the script as "run" does, then each event; an error ends only the part it happens in.
ScriptState RunTestScript(const ScriptFile& script, RunWay way) {
    LoadScript(script.text);
    const ScopedRunWay runWay(way);
    std::vector<std::function<void()>> parts{[] {
        ScanHandlerLabels();
        NextLine = 0;
        Running = true;
        RunMain();
    }};
    parts.insert(parts.end(), script.events.begin(), script.events.end());
    std::vector<std::string> errors;
    for (const auto& part : parts) {
        errors.emplace_back();
        try {
            part();
        } catch (const ScriptError& e) {
            errors.back() = e.what();
        }
    }
    ScriptState state = TakeScriptState();
    state.errors = std::move(errors);
    return state;
}

int RegisterNumber(const std::string& text) {
    const int n = text.starts_with('#') ? std::atoi(text.c_str() + 1) : 0;
    EXPECT_TRUE(n >= 1 && n <= RegisterCount) << "not a register: " << text;
    return std::clamp(n, 0, RegisterCount);
}

// What the state says for one kind of expectation, in the words an expectation uses.
std::string Actual(const ScriptState& s, const std::string& what) {
    if (what.starts_with('#')) return std::to_string(s.registers[RegisterNumber(what)]);
    if (what.starts_with("name ")) return s.names[RegisterNumber(what.substr(5))];
    if (what == "NextLine") return std::to_string(s.nextLine);
    if (what == "Running") return s.running ? "true" : "false";
    if (what == "RandomSeed") return std::to_string(s.seed);
    if (what == "CurrentLine") return s.currentLine;
    if (what == "Command") return s.command;
    if (what.size() == 4 && what.starts_with("Arg") && what[3] >= '1' && what[3] <= '5') return s.args[what[3] - '1'];
    ADD_FAILURE() << "nothing to expect called \"" << what << '"';
    return {};
}

void CheckExpectations(const ScriptFile& script, const ScriptState& state) {
    std::vector<std::string> expectedErrors, errors;
    for (const Expectation& e : script.expectations) {
        if (e.what == "error") expectedErrors.push_back(e.value);
        else EXPECT_EQ(Actual(state, e.what), e.value) << e.what;
    }
    for (const std::string& error : state.errors)
        if (!error.empty()) errors.push_back(error);
    EXPECT_EQ(errors, expectedErrors);
}

TEST(LanguageScripts, MeetTheirExpectationsEveryWay) {
    const QFileInfoList files = QDir(ScriptsDir).entryInfoList({"*.fnt"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << ScriptsDir.toStdString();
    for (const QFileInfo& file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        const ScriptFile script = ReadTestScript(file.filePath());
        EXPECT_FALSE(script.expectations.empty()) << "a test script expects something";
        std::vector<ScriptState> ends;
        for (const RunWay way : EveryRunWay) {
            SCOPED_TRACE(NameOf(way));
            ends.push_back(RunTestScript(script, way));
            CheckExpectations(script, ends.back());
            EXPECT_EQ(FirstDifference(ends.back(), ends.front()), "");
        }
    }
}
}  // namespace
