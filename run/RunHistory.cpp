// Snapshots with pictures kept as backward differences: the newest pictures whole, each older
// snapshot as what turns the pictures of the one after it back into its own. Dropping the oldest
// snapshot drops its differences and nothing else.
#include "run/RunHistory.h"

#include "graphics/SpriteCommands.h"
#include "interpreter/LineTrap.h"

namespace {
// Kept whatever their age: the last this many frames...
constexpr int KeptFrames = 200;
// ...and every frame of the last this many milliseconds of the run's clock.
constexpr int64_t KeptMilliseconds = 10'000;
}  // namespace

void RunHistory::Clear() {
    snapshots_.clear();
    events_.clear();
    firstEvent_ = 0;
    for (Bitmap& b : newest_) b = Bitmap();
}

int64_t RunHistory::Record(const ScriptEvent& event, int64_t time) {
    events_.push_back({event, time});
    return LastEvent();
}

void RunHistory::Take(RunPlace place, const EventRun& run, int64_t time, bool frame) {
    if (!snapshots_.empty() && place <= snapshots_.back().place) return;
    Snapshot s;
    s.place = place;
    s.run = run;
    s.sectionLeft = SectionLinesLeft;
    s.time = time;
    s.frame = frame;
    s.state = StateCopy::Take(snapshots_.empty() ? nullptr : &snapshots_.back().state);
    if (!snapshots_.empty()) {
        Snapshot& before = snapshots_.back();
        for (int k = 0; k < PictureCount; ++k) {
            PictureDiff diff = PictureDiff::Between(newest_[k], PictureAt(k));
            if (!diff.Empty()) before.back.emplace_back(static_cast<uint8_t>(k), std::move(diff));
        }
    }
    for (int k = 0; k < PictureCount; ++k) {
        const Bitmap& now = PictureAt(k);
        newest_[k].Width = now.Width;
        newest_[k].Height = now.Height;
        newest_[k].Pixels.assign(now.Pixels.begin(), now.Pixels.end());
    }
    snapshots_.push_back(std::move(s));
    DropOld();
}

int RunHistory::Find(RunPlace place, bool frameOnly) const {
    for (int i = static_cast<int>(snapshots_.size()) - 1; i >= 0; --i) {
        const Snapshot& s = snapshots_[i];
        if (frameOnly ? s.frame && s.place < place : s.place <= place && s.place.lines <= place.lines) return i;
    }
    return -1;
}

const RunHistory::Snapshot& RunHistory::Restore(int i) {
    for (int k = 0; k < PictureCount; ++k) {
        Bitmap& picture = PictureAt(k);
        picture.Width = newest_[k].Width;
        picture.Height = newest_[k].Height;
        picture.Pixels.assign(newest_[k].Pixels.begin(), newest_[k].Pixels.end());
    }
    for (int j = static_cast<int>(snapshots_.size()) - 2; j >= i; --j)
        for (const auto& [k, diff] : snapshots_[j].back) diff.PutBack(PictureAt(k));
    SlotPicturesChanged();  // in their own pixels, where the runs found for them cannot see it
    const Snapshot& s = snapshots_[i];
    s.state.PutBack();
    SectionLinesLeft = s.sectionLeft;
    LinesRun = s.place.lines;
    return s;
}

int RunHistory::Frames() const {
    int frames = 0;
    for (const Snapshot& s : snapshots_) frames += s.frame;
    return frames;
}

std::size_t RunHistory::Bytes() const {
    std::size_t bytes = sizeof(*this);
    for (const Bitmap& b : newest_) bytes += b.Pixels.capacity() * sizeof(uint32_t);
    const RegisterNameList* names = nullptr;
    for (const Snapshot& s : snapshots_) {
        bytes += sizeof(Snapshot) + s.back.capacity() * sizeof(s.back[0]);
        for (const auto& [k, diff] : s.back) bytes += diff.Bytes() - sizeof(diff);
        if (s.state.names.get() != names) {
            names = s.state.names.get();
            bytes += sizeof(*names);
            for (const std::string& n : *names) bytes += n.capacity() > 15 ? n.capacity() : 0;
        }
    }
    return bytes + events_.size() * sizeof(Recorded);
}

// The oldest snapshot goes while more frames than KeptFrames are kept and it is older than
// KeptMilliseconds; with it, the events before the next snapshot's.
void RunHistory::DropOld() {
    int frames = Frames();
    while (snapshots_.size() > 1 && frames > KeptFrames &&
           snapshots_.back().time - snapshots_.front().time > KeptMilliseconds) {
        frames -= snapshots_.front().frame;
        snapshots_.pop_front();
    }
    while (!snapshots_.empty() && firstEvent_ < snapshots_.front().place.event) {
        events_.pop_front();
        ++firstEvent_;
    }
}
