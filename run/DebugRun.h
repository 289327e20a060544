// The debugger of a run, plain C++ for every front end: breakpoints (with conditions) and watches,
// the events that the front end runs, stopping before a line, the moves from a stop (continue,
// step, step frame, run to a line, step back, frame back) and the history that stepping back
// replays. Every move answers with a RunOutcome: Paused when the run stopped again (View() tells
// where and why), or how the event ended otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Unit5.h"
#include "events/EventRun.h"
#include "graphics/PictureSource.h"
#include "interpreter/LineTrap.h"
#include "run/BreakCondition.h"
#include "run/RunHistory.h"
#include "run/RunOutcome.h"
#include "run/StopView.h"

class DebugRun : private LineTrap, private WindowHost, private PictureSource {
public:
    // The front end's clock in milliseconds; the default is the system's steady clock.
    using Clock = std::function<int64_t()>;
    // `historyBytes`: what the history of stepping back may hold (RunHistory.h).
    explicit DebugRun(Clock clock = {}, std::size_t historyBytes = RunHistory::DefaultBudget);
    ~DebugRun() override;
    DebugRun(const DebugRun&) = delete;
    DebugRun& operator=(const DebugRun&) = delete;

    // Breakpoints by line (from 0), with an optional condition (BreakCondition.h): returns the
    // reason when the condition cannot be read, and sets no breakpoint then. They may change at
    // any time, also while the run is stopped.
    std::string SetBreakpoint(int32_t line, std::string_view condition = {});
    void ClearBreakpoint(int32_t line);
    // The editor inserted (`count` above 0) or deleted (below 0) lines at line `at`: breakpoints
    // below follow their lines, those on deleted lines go.
    void ShiftLines(int32_t at, int32_t count);
    const std::map<int32_t, BreakCondition>& Breakpoints() const { return breakpoints_; }
    // A watched register (1 to 99) stops the run before the line after one that changed it.
    void SetWatch(int32_t reg, bool on);
    const std::set<int32_t>& Watches() const { return watches_; }
    // Whether any breakpoint or watch is set: only then are lines watched and history kept.
    bool Armed() const { return !breakpoints_.empty() || !watches_.empty(); }

    // Runs an event of the front end: the start of the main program (which begins a new history),
    // an input or a tick. Unarmed, the event runs exactly as it would without the debugger, and
    // the history is forgotten. Refused (Paused, View().refused) while the run is stopped.
    RunOutcome Run(const ScriptEvent& event);

    // While the run is stopped before a line. A move that cannot be made (the run is not stopped,
    // the script changed, no earlier state is kept) is refused: it answers Paused while the run
    // is stopped, Ended otherwise, with the reason as `text` and in View().refused.
    bool Stopped() const { return stopped_; }
    RunOutcome Continue();
    RunOutcome Step();       // one line; a jump lands on its target
    RunOutcome StepFrame();  // until the next frame is shown
    RunOutcome RunTo(int32_t line);
    RunOutcome StepBack();   // to the line before, as it was before it ran
    RunOutcome FrameBack();  // to the last frame shown before this place
    // The front end's stop: the stopped event is dropped, as an interrupt drops it.
    void Abandon();
    const StopView& View() const { return view_; }

    // The run's clock: the front end's, less the time spent stopped, so that "pause" and the timer
    // stand still while the run is stopped.
    int64_t Now() const;
    const RunHistory& History() const { return history_; }

private:
    enum class Mode { Run, Step, Frame, RunTo, Back };
    void Before(int32_t line) override;
    void ScreenChanged() override;
    void ShowScreen() override;
    void ResizeClient(int w, int h) override;
    void Sleep(int32_t ms) override;
    void ApplyTimer(bool enabled, uint32_t interval, bool restart) override;
    void LoadPicture(const std::string& name, Bitmap& into) override;

    RunOutcome Go(Mode mode);
    RunOutcome GoBack(bool frame);
    RunOutcome Drive();
    RunOutcome Refused(std::string why);
    std::string CannotMove() const;
    bool StopWanted(int32_t line);
    void Stop(int32_t line, StopView::Reason reason);
    void Arm();
    void MarkLines();
    void Snapshot(bool frame);
    RunPlace Here() const { return {event_, LinesRun}; }

    Clock clock_;
    std::map<int32_t, BreakCondition> breakpoints_;
    std::set<int32_t> watches_;
    std::array<int32_t, RegisterCount + 1> watchedValues_{};
    RunHistory history_;
    std::optional<EventRun> current_;
    int64_t event_ = 0;  // the current event's place in the record
    RunPlace present_;   // the furthest place that the run has reached
    bool replaying_ = false;
    bool stopped_ = false;
    Mode mode_ = Mode::Run;
    int64_t target_ = 0;  // Step and Back: the count of lines at which to stop
    int32_t runToLine_ = -1;
    bool frameShown_ = false;   // since the move began
    bool snapshotDue_ = false;  // a frame was shown: a snapshot before the next line
    int64_t lastSnapshot_ = 0;  // LinesRun at the last snapshot
    int64_t resumeLines_ = -1;  // the count at which a move from a stop began: no stop there
    WindowHost* frontHost_ = nullptr;
    StopView view_;
    std::array<int32_t, RegisterCount + 1> registersAtStop_{};
    RegisterNameList namesAtStop_;
    uint32_t scriptGeneration_ = 0;
    std::string scriptText_;
    int64_t stoppedAt_ = 0, stoppedFor_ = 0;
};
