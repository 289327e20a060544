// Splits the script text into lines once, decodes each line on first use and indexes the labels,
// so that running a line or finding a label never rescans the text.
#include "interpreter/ScriptLines.h"

#include <algorithm>

#include "Unit5.h"
#include "interpreter/CommandTable.h"
#include "interpreter/ScriptLevel.h"

const std::string_view HandlerLabelTexts[HandlerLabelCount] = {"@timer", "@keypr", "@btlft", "@btrgt", "@btmov"};

const DecodedLine ScriptLines::empty_{};

const DecodedLine& ScriptLines::EmptyLine() { return empty_; }

ScriptLines::ScriptLines() {
    ResetOps(0);
    MarkEnd();
}

void ScriptLines::ResetOps(std::size_t lines) {
    owned_.clear();
    decoded_.Reset(lines);
    ops_.Reset(lines + 2);
}

void ScriptLines::MarkEnd() {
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

void ScriptLines::SetText(std::string_view text) { TakeText(std::string(text)); }

void ScriptLines::TakeText(std::string&& text) {
    // Only lines decoded here can be the parse state's; a script that never decoded a line (the
    // editor's check, on a thread of its own) leaves the interpreter's state alone.
    if (!owned_.empty() || standInShown_) PinParseState();
    standInShown_ = false;
    standIn_.Index = -1;
    text_ = std::move(text);
    starts_.clear();
    labels_.clear();
    for (int32_t& h : handlerLines_) h = -1;
    const std::size_t n = text_.size();
    const std::size_t breaks = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
    starts_.reserve(breaks + 2);
    ResetOps(breaks + 1);
    // A text that ends with a line break has as many lines as breaks: the empty last line is not
    // counted, and this loop never produces it.
    std::size_t pos = 0;
    while (pos < n) {
        std::size_t end = text_.find('\n', pos);
        if (end == std::string::npos) end = n;
        const std::string_view line(text_.data() + pos, std::min(end - pos, MaxLineLength));
        const int32_t i = static_cast<int32_t>(starts_.size());
        starts_.push_back(static_cast<uint32_t>(pos));
        if (KindOfLine(line) == LineKind::Label) {
            labels_.emplace_back(line.substr(1), i);
        } else if (line.starts_with('@')) {
            for (int h = 0; h < HandlerLabelCount; ++h)
                if (line == HandlerLabelTexts[h]) handlerLines_[h] = i;
        }
        pos = end + 1;
    }
    count_ = static_cast<int32_t>(starts_.size());
    starts_.push_back(static_cast<uint32_t>(pos));
    // Stable: of equal labels the topmost stays first.
    std::stable_sort(labels_.begin(), labels_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    MarkEnd();
    level_ = LevelOf(*this);
    ++generation_;
}

std::string_view ScriptLines::Line(int32_t i) const {
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(count_)) return {};
    const uint32_t start = starts_[i], end = starts_[i + 1] - 1;
    return {text_.data() + start, std::min<std::size_t>(end - start, MaxLineLength)};
}

const DecodedLine& ScriptLines::DecodeAt(int32_t i, bool lookAhead) {
    auto line = std::make_unique<DecodedLine>();
    line->Text.assign(Line(i));
    ParseAtLevel(*line, level_);
    ResolveTarget(*line);
    line->Index = i;
    ops_[i] = FastOpOf(*line);
    decoded_[i] = line.get();
    owned_.push_back(std::move(line));
    // Join with a neighbour already decoded, whichever of the two came first, so that the joined
    // form does not depend on the order in which lines happen to run.
    if (i > 0 && decoded_[i - 1]) ops_[i - 1] = Fused(ops_[i - 1], ops_[i]);
    if (i + 1 < count_) {
        if (decoded_[i + 1]) ops_[i] = Fused(ops_[i], ops_[i + 1]);
        else if (lookAhead) DecodeAt(i + 1, false);  // which joins the two, if they fit
    }
    return *decoded_[i];
}

void ScriptLines::ResolveTarget(DecodedLine& line) const {
    const uint8_t label = CommandOf(line.Cmd).Label;
    if (label == 0 || !line.Args[label - 1].Present()) return;
    const int32_t labelLine = FindLabelLine(line.Args[label - 1].Text);
    line.Target = labelLine >= 0 ? labelLine + 1 : -1;
}

int32_t ScriptLines::IndexOf(const DecodedLine* line) const {
    const int32_t i = line->Index;
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(count_)) return -1;
    return decoded_[i] == line || line == &standIn_ ? i : -1;
}

int32_t ScriptLines::FindLabelLine(std::string_view label) const {
    const auto it = std::lower_bound(labels_.begin(), labels_.end(), label,
                                     [](const auto& entry, std::string_view text) { return entry.first < text; });
    return it != labels_.end() && it->first == label ? it->second : -1;
}

void ScriptLines::Prepare(int32_t i) {
    if (KindOfLine(Line(i)) != LineKind::Command) {
        ops_[i].Kind = FastKind::Quiet;
        return;
    }
    scratch_.Text.assign(Line(i));
    ParseAtLevel(scratch_, level_);
    const bool setsNone = std::none_of(std::begin(scratch_.Args), std::end(scratch_.Args),
                                       [](const Operand& op) { return op.Present(); });
    if (setsNone && FastOpOf(scratch_).Kind == FastKind::QuietArgs) ops_[i].Kind = FastKind::QuietArgs;
    else DecodeAt(i);
}

const DecodedLine& ScriptLines::Published(int32_t i) {
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(count_)) return empty_;
    if (const DecodedLine* d = decoded_[i]) return *d;
    if (standIn_.Index != i) {
        standIn_.Text.assign(Line(i));
        ParseAtLevel(standIn_, level_);
        standIn_.Index = i;
    }
    standInShown_ = true;
    return standIn_;
}
