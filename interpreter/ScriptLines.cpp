// Splits the script text into lines once, decodes each line on first use and indexes the labels,
// so that running a line or finding a label never rescans the text.
#include "interpreter/ScriptLines.h"

#include "Unit5.h"

const std::string_view HandlerLabelTexts[HandlerLabelCount] = {"@timer", "@keypr", "@btlft", "@btrgt",
                                                                "@btmov"};

const DecodedLine ScriptLines::empty_{};

const DecodedLine& ScriptLines::EmptyLine() { return empty_; }

ScriptLines::ScriptLines() { ResetOps(); }

void ScriptLines::ResetOps() {
    ops_.assign(count_ + 2, FastOp{});
    ops_[count_].Kind = FastKind::Quiet;
    ops_[count_ + 1].Kind = FastKind::Past;
}

namespace {
// Keeps the parse state valid when the lines it points into are replaced.
void PinParseState() {
    static DecodedLine pinnedCurrent, pinnedArgs;
    if (CurrentParsed != &pinnedCurrent && CurrentParsed != &ScriptLines::EmptyLine()) {
        pinnedCurrent = *CurrentParsed;
        CurrentParsed = &pinnedCurrent;
    }
    if (ArgsParsed != &pinnedArgs && ArgsParsed != &ScriptLines::EmptyLine()) {
        pinnedArgs = *ArgsParsed;
        ArgsParsed = &pinnedArgs;
    }
}
}  // namespace

void ScriptLines::SetText(std::string_view text) {
    PinParseState();
    text_.assign(text);
    starts_.clear();
    lengths_.clear();
    labels_.clear();
    for (int32_t& h : handlerLines_) h = -1;
    std::size_t pos = 0;
    const std::size_t n = text_.size();
    while (pos < n) {
        std::size_t end = text_.find('\n', pos);
        if (end == std::string::npos) end = n;
        std::size_t len = end - pos;
        if (len > MaxLineLength) len = MaxLineLength;
        starts_.push_back(static_cast<uint32_t>(pos));
        lengths_.push_back(static_cast<uint32_t>(len));
        pos = end + 1;
    }
    // A text that ends with a line break has as many lines as breaks: the empty last line is not
    // counted, and the loop above never produces it.
    count_ = static_cast<int32_t>(starts_.size());
    decoded_.clear();
    decoded_.resize(count_);
    ResetOps();
    for (int32_t i = 0; i < count_; ++i) {
        std::string_view line(text_.data() + starts_[i], lengths_[i]);
        if (line.empty()) continue;
        if (line[0] == ':') {
            labels_.emplace(line.substr(1), i);  // emplace keeps the topmost
        } else if (line[0] == '@') {
            for (int h = 0; h < HandlerLabelCount; ++h)
                if (line == HandlerLabelTexts[h]) handlerLines_[h] = i;
        }
    }
    ++generation_;
}

std::string_view ScriptLines::Line(int32_t i) const {
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(count_)) return {};
    return {text_.data() + starts_[i], lengths_[i]};
}

const DecodedLine& ScriptLines::DecodeAt(int32_t i, bool lookAhead) {
    auto line = std::make_unique<DecodedLine>();
    line->Text.assign(Line(i));
    ParseInto(*line);
    ops_[i] = FastOpOf(*line, *this);
    decoded_[i] = std::move(line);
    if (lookAhead && i + 1 < count_) {
        if (!decoded_[i + 1]) DecodeAt(i + 1, false);
        ops_[i] = Fused(ops_[i], ops_[i + 1]);
    }
    return *decoded_[i];
}

int32_t ScriptLines::IndexOf(const DecodedLine* line) const {
    for (int32_t i = 0; i < count_; ++i)
        if (decoded_[i].get() == line) return i;
    return -1;
}

int32_t ScriptLines::FindLabelLine(std::string_view label) const {
    auto it = labels_.find(label);
    return it == labels_.end() ? -1 : it->second;
}
