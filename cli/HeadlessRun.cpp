// The headless run: the script is read by the same rules as in the window, started from the
// window's start values, run to its end on the simulated clock, and what it drew is written out.
#include "cli/HeadlessRun.h"
#include "files/Paths.h"
#include "graphics/PictureFolders.h"

#include <unistd.h>
#include <functional>
#include <memory>
#include <optional>

#include "Unit5.h"
#include "cli/HeadlessHost.h"
#include "cli/RegisterList.h"
#include "events/Sections.h"
#include "files/ScriptBytes.h"
#include "graphics/ScreenCommands.h"
#include "interpreter/LineHook.h"
#include "media/GifRecording.h"
#include "media/ImageWriter.h"
#include "run/CloseSignals.h"
#include "run/ErrorText.h"
#include "run/LineTrace.h"
#include "run/RunGuarded.h"
#include "run/StartValues.h"
#include "run/TerminalText.h"

namespace {
// Without --seconds, a script that never ends stops after this much of the clock, also with --frames:
// a picture that never changes shows no second frame.
constexpr int64_t DefaultLength = 10'000;

// The line hook of a run without a window: a close signal ends the script between two lines.
class CloseSignalHook : public LineHook {
public:
    void Call() override {
        if (TakeCloseSignal()) throw RunStopped{RunOutcome::Kind::CloseRequested};
    }
};

std::string Absolute(const std::string& path, const std::string& folder) {
    return path.empty() || path.front() == '/' ? path : folder + path;
}

// Puts back what a run changes in the process: the working folder and the interpreter's hooks.
class RunScope {
public:
    explicit RunScope(WindowHost& host) : folder_(WorkingFolderPath()), host_(Host), hook_(signals_) {
        Host = &host;
        InstallCloseSignals();
    }
    ~RunScope() {
        Host = host_;
        [[maybe_unused]] const int ignored = ::chdir(folder_.c_str());
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    std::string folder_;
    WindowHost* host_;
    CloseSignalHook signals_;
    ScopedLineHook hook_;
};

// The main program from its first line, as "run" starts it, then the timer's ticks; a failure or an
// interrupt is reported.
RunOutcome::Kind RunToEnd(HeadlessHost& host, const std::string& scriptName, std::ostream& err) {
    const RunOutcome run = RunGuarded([&] {
        RunFromStart();
        host.Show();
        while (host.AdvanceToTick()) {
            TimerTickEvent();
            host.Show();
            host.TickDone();
        }
    });
    if (run.kind == RunOutcome::Kind::Failed)
        err << TerminalText(scriptName) << ":" << run.line + 1 << ": " << TerminalText(run.text) << "\n";
    if (run.kind == RunOutcome::Kind::Interrupted || run.kind == RunOutcome::Kind::CloseRequested)
        err << "kelvo: interrupted\n";
    return run.kind;
}

// The screen as the window shows it at the end; white where no drawing ever gave it a picture.
const Bitmap& FinalScreen() {
    EnsureScreenPicture();
    return Screen;
}

HeadlessHost::Length LengthOf(const Options& o) {
    return {o.frames, o.milliseconds.value_or(DefaultLength), o.milliseconds.has_value()};
}

// The clock's limit ended the run rather than --frames: said, since nobody asked for it.
void ReportDefaultLength(const Options& o, int64_t frames, std::ostream& err) {
    err << "kelvo: " << TerminalText(o.script) << " stopped after " << DefaultLength / 1000 << " s of simulated time";
    if (o.frames) err << ", at " << frames << " of " << *o.frames << " frames";
    err << "; --seconds sets the length of a run\n";
}

int StatusOf(RunOutcome::Kind ending) {
    switch (ending) {
    case RunOutcome::Kind::Failed: return RunFailed;
    case RunOutcome::Kind::Interrupted:
    case RunOutcome::Kind::CloseRequested: return RunInterrupted;
    default: return RunOk;
    }
}

// Does `step`; a ScriptError is reported as the command line reports errors. False when it failed.
bool Reported(const std::function<void()>& step, std::ostream& err) {
    try {
        step();
        return true;
    } catch (const ScriptError& e) {
        err << "kelvo: " << TerminalText(ErrorText(e.what())) << "\n";
        return false;
    }
}

// The PNG and the GIF, each written even when the other cannot be; false when one failed.
bool WriteOutputs(const std::string& png, GifRecording* gif, int64_t end, std::ostream& err) {
    const bool gifWritten = !gif || Reported([&] { gif->Finish(end); }, err);
    const bool pngWritten = png.empty() || Reported([&] { WritePng(png, FinalScreen()); }, err);
    return gifWritten && pngWritten;
}
}  // namespace

std::string FolderNotEnteredText(const std::string& folder) {
    return "Cannot enter folder " + (folder.empty() ? std::string(".") : folder);
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    // The files named on the command line are where they were named, though the run takes place
    // in the script's folder, where its pictures are.
    const std::string here = WorkingFolderPath();
    std::string bytes;
    std::unique_ptr<GifRecording> gif;
    if (!Reported([&] { bytes = ReadScriptFileBytes(options.script); }, err)) return BadUsage;
    const auto makeGif = [&] { gif = std::make_unique<GifRecording>(Absolute(options.gif, here)); };
    if (!options.gif.empty() && !Reported(makeGif, err)) return RunFailed;
    HeadlessHost host(LengthOf(options), gif.get());
    const RunScope scope(host);
    const std::string folder = FolderPart(Absolute(options.script, here));
    if (::chdir(folder.c_str()) != 0) {
        err << "kelvo: " << TerminalText(ErrorText(FolderNotEnteredText(folder))) << "\n";
        return BadUsage;
    }
    // The script's folder is the working folder already; the kit is found in Kelvo's examples.
    if (auto exeDir = ExecutableFolderBytes()) PictureFolders.ExamplesFolder = ExamplesFolderFor(*exeDir);
    WindowStartValues();
    Script.TakeText(ScriptTextFromFileBytes(bytes));
    std::optional<LineTrace> trace;
    if (options.trace) trace.emplace(options.script, options.traceLimit.value_or(LineTrace::DefaultLimit), out);
    const RunOutcome::Kind ending = RunToEnd(host, options.script, err);
    if (trace) trace->Finish();
    if (ending == RunOutcome::Kind::TimeLimit && !options.milliseconds)
        ReportDefaultLength(options, host.Frames(), err);
    int status = StatusOf(ending);
    if (!WriteOutputs(Absolute(options.png, here), gif.get(), host.Now(), err) && status == RunOk) status = RunFailed;
    if (options.registers) out << RegisterList();
    return status;
}
