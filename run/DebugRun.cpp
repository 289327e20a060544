// The debugger: its trap decides before each line it is called for whether the run stops there,
// and stops it by throwing to Drive, which keeps the event to be run on. While the run replays
// what it ran before (after a step back), the front end's host hears nothing of it, and the
// pictures that lines load are those that the run loaded there the first time.
#include "run/DebugRun.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "interpreter/Operands.h"
#include "run/RunGuarded.h"

namespace {
// Thrown by the trap to stop the run before a line; caught in Drive alone.
struct PausedHere {};

// A snapshot at least every this many lines, so that a step back replays little also in a
// script that shows no frame for a long time.
constexpr int64_t SnapshotLines = 1 << 18;

int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Puts the front end's trap, host and picture source back however the lines end.
class Borrowed {
public:
    Borrowed(LineTrap* trap, WindowHost* host, PictureSource* pictures)
        : trap_(ActiveLineTrap), host_(Host), pictures_(ActivePictureSource) {
        ActiveLineTrap = trap;
        Host = host;
        ActivePictureSource = pictures;
    }
    ~Borrowed() {
        ActiveLineTrap = trap_;
        Host = host_;
        ActivePictureSource = pictures_;
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

private:
    LineTrap* trap_;
    WindowHost* host_;
    PictureSource* pictures_;
};
}  // namespace

DebugRun::DebugRun(Clock clock, std::size_t historyBytes)
    : clock_(clock ? std::move(clock) : Clock(SteadyMilliseconds)), history_(historyBytes) {}

DebugRun::~DebugRun() {
    if (ActiveLineTrap == this) ActiveLineTrap = nullptr;
}

std::string DebugRun::SetBreakpoint(int32_t line, std::string_view condition) {
    std::string error;
    BreakCondition read = BreakCondition::Read(condition, error);
    if (!error.empty()) return error;
    breakpoints_[line] = std::move(read);
    return {};
}

void DebugRun::ClearBreakpoint(int32_t line) { breakpoints_.erase(line); }

void DebugRun::ShiftLines(int32_t at, int32_t count) {
    std::map<int32_t, BreakCondition> moved;
    for (auto& [line, condition] : breakpoints_) {
        if (line < at) moved.emplace(line, std::move(condition));
        else if (count > 0 || line >= at - count) moved.emplace(line + count, std::move(condition));
    }
    breakpoints_ = std::move(moved);
}

void DebugRun::SetWatch(int32_t reg, bool on) {
    if (!ValidRegister(reg)) return;
    if (on) watches_.insert(reg);
    else watches_.erase(reg);
    watchedValues_[reg] = Registers[reg];
}

int64_t DebugRun::Now() const { return (stopped_ ? stoppedAt_ : clock_()) - stoppedFor_; }

RunOutcome DebugRun::Run(const ScriptEvent& event) {
    if (stopped_) return Refused("The run is stopped: continue it or stop it first");
    view_ = StopView();
    if (!Armed()) {
        history_.Clear();
        current_.reset();
        EventRun run(event);
        return EventOutcome(event.kind, RunGuarded([&] { run.RunOn(); }));
    }
    if (event.kind == ScriptEvent::Kind::Start || history_.Empty()) {
        history_.Clear();
        LinesRun = 0;
        registersAtStop_ = Registers;
        namesAtStop_ = RegisterNames;
    }
    if (Script.Generation() != scriptGeneration_) {
        scriptGeneration_ = Script.Generation();
        scriptText_ = Script.Text();
    }
    event_ = history_.Record(event, Now());
    current_.emplace(event);
    present_ = Here();
    replaying_ = false;
    mode_ = Mode::Run;
    resumeLines_ = -1;
    for (int32_t r : watches_) watchedValues_[r] = Registers[r];
    Snapshot(false);
    return Drive();
}

RunOutcome DebugRun::Continue() { return Go(Mode::Run); }

RunOutcome DebugRun::Step() {
    target_ = LinesRun + 1;
    return Go(Mode::Step);
}

RunOutcome DebugRun::StepFrame() { return Go(Mode::Frame); }

RunOutcome DebugRun::RunTo(int32_t line) {
    runToLine_ = line;
    return Go(Mode::RunTo);
}

RunOutcome DebugRun::StepBack() { return GoBack(false); }

RunOutcome DebugRun::FrameBack() { return GoBack(true); }

void DebugRun::Abandon() {
    if (stopped_) stoppedFor_ += clock_() - stoppedAt_;
    stopped_ = replaying_ = false;
    current_.reset();
}

std::string DebugRun::CannotMove() const {
    if (!stopped_) return "The run is not stopped";
    if (Script.Generation() != scriptGeneration_ && Script.Text() != scriptText_)
        return "The script has changed since the run stopped: stop the run and run it again";
    return {};
}

RunOutcome DebugRun::Refused(std::string why) {
    view_.refused = std::move(why);
    return {stopped_ ? RunOutcome::Kind::Paused : RunOutcome::Kind::Ended, view_.line, view_.refused, {}};
}

RunOutcome DebugRun::Go(Mode mode) {
    if (std::string why = CannotMove(); !why.empty()) return Refused(std::move(why));
    mode_ = mode;
    resumeLines_ = LinesRun;
    frameShown_ = false;
    view_.restored = replaying_;
    stoppedFor_ += clock_() - stoppedAt_;
    stopped_ = false;
    return Drive();
}

// Back to a snapshot: a frame back stops at the snapshot itself, a step back replays from the
// latest snapshot before the line to that line.
RunOutcome DebugRun::GoBack(bool frame) {
    if (std::string why = CannotMove(); !why.empty()) return Refused(std::move(why));
    const RunPlace here = Here();
    target_ = LinesRun - 1;
    const int i = frame ? history_.Find(here, true) : history_.Find({here.event, target_}, false);
    if (i < 0 || (!frame && target_ < 0))
        return Refused(frame ? "No earlier frame is kept" : "No earlier line is kept");
    const RunHistory::Snapshot& s = history_.Restore(i);
    event_ = s.place.event;
    current_ = s.run;
    if (frame) target_ = s.place.lines;
    lastSnapshot_ = s.place.lines;
    snapshotDue_ = frameShown_ = false;
    view_.restored = true;
    for (int32_t r : watches_) watchedValues_[r] = Registers[r];
    replaying_ = Here() < present_;
    mode_ = Mode::Back;
    resumeLines_ = -1;
    stoppedFor_ += clock_() - stoppedAt_;
    stopped_ = false;
    return Drive();
}

// Runs the current event on, then, while replaying, the events recorded after it, up to the end
// of the event that the front end last ran.
RunOutcome DebugRun::Drive() {
    bool paused = false;
    RunOutcome outcome;
    {
        WindowHost* const front = Host == this ? frontHost_ : Host;
        const Borrowed borrowed(this, this, this);
        frontHost_ = front;
        MarkLines();
        Arm();
        outcome = RunGuarded([&] {
            try {
                for (;;) {
                    current_->RunOn();
                    if (!replaying_ || event_ >= present_.event) break;
                    current_.emplace(history_.EventAt(++event_).event);
                    Snapshot(false);
                }
            } catch (const PausedHere&) {
                paused = true;
            }
        });
        Host = front;
    }
    if (paused) {
        stopped_ = true;
        stoppedAt_ = clock_();
        return {RunOutcome::Kind::Paused, view_.line, {}, {}};
    }
    replaying_ = false;
    present_ = std::max(present_, Here());
    const ScriptEvent::Kind kind = current_->Event().kind;
    current_.reset();
    return EventOutcome(kind, std::move(outcome));
}

void DebugRun::MarkLines() {
    TrappedLines.assign(static_cast<std::size_t>(Script.Count()) + 2, 0);
    for (const auto& [line, condition] : breakpoints_)
        if (line >= 0 && line < Script.Count()) TrappedLines[line] = 1;
    if (mode_ == Mode::RunTo && runToLine_ >= 0 && runToLine_ < Script.Count()) TrappedLines[runToLine_] = 1;
}

// The count of lines at which the trap is to be called next.
void DebugRun::Arm() {
    int64_t at = snapshotDue_ ? LinesRun : lastSnapshot_ + SnapshotLines;
    if (!watches_.empty()) at = 0;
    if (mode_ == Mode::Step || mode_ == Mode::Back) at = std::min(at, target_);
    if (replaying_) at = std::min(at, present_.lines);
    TrapAtCount = at;
}

void DebugRun::Snapshot(bool frame) {
    history_.Take(Here(), *current_, Now(), frame);
    lastSnapshot_ = LinesRun;
    snapshotDue_ = false;
}

void DebugRun::Before(int32_t line) {
    if (replaying_ && Here() >= present_) {
        replaying_ = false;
        view_.restored = true;
    }
    if (!replaying_) present_ = std::max(present_, Here());
    if (snapshotDue_ || LinesRun - lastSnapshot_ >= SnapshotLines) Snapshot(snapshotDue_);
    if (StopWanted(line)) throw PausedHere{};
    Arm();
}

bool DebugRun::StopWanted(int32_t line) {
    if (mode_ == Mode::Back) {
        if (LinesRun < target_) return false;
        Stop(line, StopView::Reason::Back);
        return true;
    }
    // The line where the move began runs first, whatever stopped the run there.
    const bool resumed = LinesRun == resumeLines_;
    resumeLines_ = -1;
    int32_t changed = 0;
    for (int32_t r : watches_) {
        if (Registers[r] != watchedValues_[r] && changed == 0) changed = r;
        watchedValues_[r] = Registers[r];
    }
    if (resumed) return false;
    if (changed != 0) {
        Stop(line, StopView::Reason::Watch);
        view_.watched = changed;
        return true;
    }
    const auto breakpoint = breakpoints_.find(line);
    StopView::Reason reason;
    if (mode_ == Mode::Step && LinesRun >= target_) reason = StopView::Reason::Step;
    else if (mode_ == Mode::Frame && frameShown_) reason = StopView::Reason::Frame;
    else if (mode_ == Mode::RunTo && line == runToLine_) reason = StopView::Reason::RunTo;
    else if (breakpoint != breakpoints_.end() && breakpoint->second.Holds()) reason = StopView::Reason::Breakpoint;
    else return false;
    Stop(line, reason);
    return true;
}

void DebugRun::Stop(int32_t line, StopView::Reason reason) {
    const bool restored = view_.restored || replaying_;
    view_ = StopView();
    view_.line = line;
    view_.reason = reason;
    view_.section = current_->SectionLabel();
    view_.lines = LinesRun;
    view_.frames = history_.Frames();
    view_.restored = restored;
    for (int r = 1; r <= RegisterCount; ++r)
        if (Registers[r] != registersAtStop_[r] || RegisterNames[r] != namesAtStop_[r]) view_.changed.push_back(r);
    registersAtStop_ = Registers;
    namesAtStop_ = RegisterNames;
    frameShown_ = false;
    mode_ = Mode::Run;
}

void DebugRun::ScreenChanged() {
    if (!replaying_ && frontHost_) frontHost_->ScreenChanged();
}

void DebugRun::ShowScreen() {
    if (!replaying_ && frontHost_) frontHost_->ShowScreen();
    frameShown_ = true;
    snapshotDue_ = true;
    TrapAtCount = LinesRun;
}

void DebugRun::ResizeClient(int w, int h) {
    if (!replaying_ && frontHost_) frontHost_->ResizeClient(w, h);
}

void DebugRun::Sleep(int32_t ms) {
    if (!replaying_ && frontHost_) frontHost_->Sleep(ms);
}

void DebugRun::ApplyTimer(bool enabled, uint32_t interval, bool restart) {
    if (!replaying_ && frontHost_) frontHost_->ApplyTimer(enabled, interval, restart);
}

// A replay loads what the run loaded at the same place, not what the file holds now.
void DebugRun::LoadPicture(const std::string& name, Bitmap& into) { history_.LoadPicture(Here(), name, into); }
