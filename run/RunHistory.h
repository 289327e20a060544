// The history of a run for stepping back: a snapshot of the state at every frame shown, at the
// start of every event and every so many lines, each snapshot keeping its pictures as their
// differences from the next one; the record of the events that came from outside and the
// pictures that the run loaded, so that a replay from a snapshot meets the same input. The oldest
// snapshots go once more than the last 10 seconds and the last 200 frames are kept, and whatever
// their age while the history holds more bytes than its budget.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "events/EventRun.h"
#include "run/PictureDiff.h"
#include "run/PictureLoads.h"
#include "run/RunPlace.h"
#include "run/StateCopy.h"

class RunHistory {
public:
    // The bytes that a history holds at most (but for its newest snapshot, always kept).
    static constexpr std::size_t DefaultBudget = std::size_t{256} << 20;
    explicit RunHistory(std::size_t budget = DefaultBudget) : budget_(budget) {}

    struct Snapshot {
        RunPlace place;
        EventRun run{ScriptEvent{}};  // the event's progress
        int64_t sectionLeft = 0;      // SectionLinesLeft
        int64_t time = 0;             // the run's clock, in milliseconds
        bool frame = false;           // taken after a frame was shown (else at an event's start or a count)
        StateCopy state;
        std::vector<std::pair<uint8_t, PictureDiff>> back;  // turns the next snapshot's pictures into these
        std::size_t namesBytes = 0;  // counted here when the snapshot before it holds other names
    };
    struct Recorded {
        ScriptEvent event;
        int64_t time = 0;
    };

    // Forgets everything: a new run starts.
    void Clear();
    // Records an event that the front end runs; returns its place in the record.
    int64_t Record(const ScriptEvent& event, int64_t time);
    const Recorded& EventAt(int64_t place) const { return events_[static_cast<std::size_t>(place - firstEvent_)]; }
    int64_t LastEvent() const { return firstEvent_ + static_cast<int64_t>(events_.size()) - 1; }

    // Takes a snapshot of the module state now, unless one is kept at `place` or later already.
    void Take(RunPlace place, const EventRun& run, int64_t time, bool frame);
    bool Empty() const { return snapshots_.empty(); }
    // The latest snapshot at or before `place` and no further in lines (with `frameOnly`, of a
    // frame, strictly before it), or -1 when none is kept. An event that runs no line starts at
    // the count of lines where the event before it ended: only the count tells which came first.
    int Find(RunPlace place, bool frameOnly) const;
    // Puts snapshot `i` back into the module state; returns it for its event and place.
    const Snapshot& Restore(int i);

    // The picture `name` that the run loads at `place`: the one that it loaded there before, when
    // the history keeps that load (PictureLoads.h).
    void LoadPicture(RunPlace place, const std::string& name, Bitmap& into) { loads_.Load(place, name, into); }

    int Frames() const { return frames_; }
    int Snapshots() const { return static_cast<int>(snapshots_.size()); }
    // Everything the history holds: snapshots, their differences and names, the newest pictures
    // whole, the events and the loaded pictures.
    std::size_t Bytes() const { return bytes_ + loads_.Bytes(); }
    std::size_t Budget() const { return budget_; }

private:
    void DropOld();
    void DropOldest();
    std::size_t budget_;
    std::deque<Snapshot> snapshots_;
    std::array<Bitmap, PictureCount> newest_;  // the pictures of the newest snapshot
    std::deque<Recorded> events_;
    int64_t firstEvent_ = 0;
    PictureLoads loads_;
    int frames_ = 0;
    std::size_t bytes_ = 0;  // all but the loads'
};
