// Snapshots with pictures kept as backward differences: the newest pictures whole, each older
// snapshot as what turns the pictures of the one after it back into its own. Dropping the oldest
// snapshot drops its differences, and the events and loads before the next. The bytes held are counted as they change.
#include "run/RunHistory.h"

#include <utility>

#include "graphics/SpriteCommands.h"
#include "interpreter/LineTrap.h"

namespace {
// Kept whatever their age: the last this many frames...
constexpr int KeptFrames = 200;
// ...and every frame of the last this many milliseconds of the run's clock (within the budget).
constexpr int64_t KeptMilliseconds = 10'000;

// A list of names with the shared pointer's block; short names live inside their strings.
std::size_t NamesBytes(const RegisterNameList& names) {
    std::size_t bytes = sizeof(names) + 16;
    for (const std::string& n : names) bytes += n.capacity() > 15 ? n.capacity() + 1 : 0;
    return bytes;
}

std::size_t OwnBytes(const RunHistory::Snapshot& s) {
    std::size_t bytes = sizeof(s) + s.back.capacity() * sizeof(s.back[0]);
    for (const auto& [k, diff] : s.back) bytes += diff.Bytes() - sizeof(diff);
    return bytes;
}

std::size_t PicturesBytes(const std::array<Bitmap, PictureCount>& pictures) {
    std::size_t bytes = 0;
    for (const Bitmap& b : pictures) bytes += b.Pixels.capacity() * sizeof(uint32_t);
    return bytes;
}
}  // namespace

void RunHistory::Clear() {
    snapshots_.clear();
    events_.clear();
    firstEvent_ = 0;
    for (Bitmap& b : newest_) b = Bitmap();
    loads_.Clear();
    frames_ = 0;
    bytes_ = 0;
}

int64_t RunHistory::Record(const ScriptEvent& event, int64_t time) {
    events_.push_back({event, time});
    bytes_ += sizeof(Recorded);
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
        bytes_ -= OwnBytes(before);
        for (int k = 0; k < PictureCount; ++k) {
            PictureDiff diff = PictureDiff::Between(newest_[k], PictureAt(k));
            if (!diff.Empty()) before.back.emplace_back(static_cast<uint8_t>(k), std::move(diff));
        }
        bytes_ += OwnBytes(before);
    }
    bytes_ -= PicturesBytes(newest_);
    for (int k = 0; k < PictureCount; ++k) {
        const Bitmap& now = PictureAt(k);
        newest_[k].Width = now.Width;
        newest_[k].Height = now.Height;
        std::vector<uint32_t>& pixels = newest_[k].Pixels;
        pixels.assign(now.Pixels.begin(), now.Pixels.end());
        if (pixels.capacity() > 2 * pixels.size()) pixels.shrink_to_fit();  // a picture that shrank
    }
    bytes_ += PicturesBytes(newest_);
    const bool newNames = snapshots_.empty() || s.state.names != snapshots_.back().state.names;
    s.namesBytes = newNames ? NamesBytes(*s.state.names) : 0;
    bytes_ += OwnBytes(s) + s.namesBytes;
    frames_ += frame;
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

// The oldest snapshot goes while the history holds more than its budget, or while more frames
// than KeptFrames are kept and it is older than KeptMilliseconds.
void RunHistory::DropOld() {
    while (snapshots_.size() > 1 &&
           (Bytes() > budget_ ||
            (frames_ > KeptFrames && snapshots_.back().time - snapshots_.front().time > KeptMilliseconds)))
        DropOldest();
}

// With the oldest snapshot go the events and the loads before the next one's place, where no
// replay can start any more. Its names stay counted with the next snapshot when it holds the same.
void RunHistory::DropOldest() {
    Snapshot& oldest = snapshots_.front();
    Snapshot& next = snapshots_[1];
    if (next.state.names == oldest.state.names) std::swap(next.namesBytes, oldest.namesBytes);
    bytes_ -= OwnBytes(oldest) + oldest.namesBytes;
    frames_ -= oldest.frame;
    snapshots_.pop_front();
    while (firstEvent_ < next.place.event) {
        events_.pop_front();
        bytes_ -= sizeof(Recorded);
        ++firstEvent_;
    }
    loads_.DropBefore(next.place);
}
