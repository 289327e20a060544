// The script's lines as the interpreter reads them: the editor's text split once into lines, each
// line parsed on first use into a decoded form, and a label index. Rebuilt whenever the text changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interpreter/CommandIds.h"
#include "interpreter/FastOps.h"
#include "interpreter/ZeroedArray.h"

// One operand text with what its first character makes of it.
struct Operand {
    enum Kind : uint8_t {
        Absent,      // empty text: value 0, destination register 1
        Number,      // starts with '-' or a digit and converts: Value; destination is a name lookup
        BadNumber,   // starts with '-' or a digit but does not convert: value 0; destination a name
        Ref,         // '#' and a number from 1 to 99: Value is the register number
        RefOutside,  // '#' and a number outside 1 to 99 (Value): value 0, no register to write
        BadRef,      // '#' and no number: value 0, destination register 1
        Name,        // anything else: a register name
    };
    std::string Text;
    std::string Upper;  // Text with a-z upper-cased: the key of a name lookup
    Kind kind = Absent;
    int32_t Value = 0;
    // A cache that nothing can observe: the last name lookup.
    mutable uint64_t NameGen = 0;  // 0: never looked up; NamesGeneration starts at 1
    mutable int32_t NameReg = 0;

    bool Present() const { return kind != Absent; }
};

struct DecodedLine {
    std::string Text;     // the line as read (cut at MaxLineLength)
    std::string Command;  // empty for empty, comment, label and blank lines
    Operand Args[5];
    CommandId Cmd = CommandId::None;
    bool SetsArgs = false;  // command lines and blank lines overwrite Arg1..Arg5
    bool Runs = false;      // a command with a routine, and every operand that it needs present
    // For a line with a label operand, decoded as a line of the script: the line after the topmost
    // label line that it names, or -1 when there is none.
    int32_t Target = -1;
    int32_t Index = -1;  // the line of the script that decoded it; -1 for one parsed on its own
};

// Lines longer than this are cut: the interpreter sees only their first MaxLineLength bytes.
constexpr std::size_t MaxLineLength = 4096;

class ScriptLines {
public:
    ScriptLines();
    // Replaces the whole script. `text` holds 8-bit characters with '\n' between lines.
    void SetText(std::string_view text);
    void TakeText(std::string&& text);  // the same, keeping the string itself
    int32_t Count() const { return count_; }
    // The whole text as SetText received it.
    std::string_view Text() const { return text_; }
    // Line i, or an empty line for any index outside 0..Count()-1.
    std::string_view Line(int32_t i) const;
    const DecodedLine& Decoded(int32_t i) {
        if (static_cast<uint32_t>(i) < static_cast<uint32_t>(count_)) {
            const DecodedLine* d = decoded_[i];
            return d ? *d : DecodeAt(i);
        }
        return empty_;
    }
    // The fast form of every line, indexed by line: Count() + 2 entries, of which the one at Count()
    // runs the empty line past the end and the last one is Past. Valid until the next SetText.
    const FastOp* Ops() const { return ops_.data(); }
    // Gives line i (0..Count()-1) its fast form: without keeping a decoded form when the fast form
    // says all (empty, comment and label lines, and lines that set no operand and run nothing, such
    // as an unknown word alone), by decoding it otherwise. So a long script of such lines holds no
    // decoded line for each.
    void Prepare(int32_t i);
    // What the loop publishes as the line last run (CurrentParsed): its decoded form, or, for a line
    // that Prepare did not keep, a stand-in parsed anew, valid until the next stand-in or text.
    const DecodedLine& Published(int32_t i);
    // What the loop publishes as the last line to set operands (ArgsParsed): a line that Prepare did
    // not keep sets none, which is what the empty line holds.
    const DecodedLine& PublishedArgs(int32_t i) {
        if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(count_)) return empty_;
        const DecodedLine* d = decoded_[i];
        return d ? *d : ops_[i].Kind == FastKind::QuietArgs ? empty_ : Decoded(i);
    }
    // Index of the line whose decoded form `line` is, or -1 (an empty line past the end, or a line
    // of an earlier text).
    int32_t IndexOf(const DecodedLine* line) const;
    // Index of the topmost line that reads ":" followed by `label`, or -1.
    int32_t FindLabelLine(std::string_view label) const;
    // Bumped on every SetText.
    uint32_t Generation() const { return generation_; }
    static const DecodedLine& EmptyLine();
    // Index of the last line that equals handler label `h` whole, or -1.
    int32_t LastHandlerLabelLine(int h) const { return handlerLines_[h]; }

private:
    // Decodes line i; with `lookAhead`, also the line after it, so that a pair that can be joined
    // is joined before it first runs.
    const DecodedLine& DecodeAt(int32_t i, bool lookAhead = true);
    // Sets the jump target of a line decoded from this script.
    void ResolveTarget(DecodedLine& line) const;
    void ResetOps(std::size_t lines);  // no line decoded, every fast form Undecoded
    void MarkEnd();                    // the two entries after the last line
    std::string text_;
    // Start of each line in text_, and at [count_] one past the break or the end after the last.
    std::vector<uint32_t> starts_;
    ZeroedArray<DecodedLine*> decoded_;                // null until line i is decoded
    std::vector<std::unique_ptr<DecodedLine>> owned_;  // the lines decoded so far
    ZeroedArray<FastOp> ops_;                          // all Undecoded at first
    // The text after ":" of every label line with its index, sorted by text, the topmost first.
    std::vector<std::pair<std::string_view, int32_t>> labels_;
    int32_t handlerLines_[5] = {-1, -1, -1, -1, -1};
    int32_t count_ = 0;
    uint32_t generation_ = 0;
    // The text's level: a word of a higher level is parsed as a word outside the table, so it does
    // nothing wherever the line runs.
    int level_ = 1;
    DecodedLine standIn_;  // see Published
    bool standInShown_ = false;
    DecodedLine scratch_;  // where Prepare parses a line that it may not keep
    static const DecodedLine empty_;
};

// Fills `line` from its text the way the parser reads a script line.
void ParseInto(DecodedLine& line);

// What the first character of a line makes of it. Only a command line has a command word.
enum class LineKind { Empty, Comment, Label, Command };
inline LineKind KindOfLine(std::string_view line) {
    if (line.empty()) return LineKind::Empty;
    if (line[0] == ']') return LineKind::Comment;
    if (line[0] == ':') return LineKind::Label;
    return LineKind::Command;
}

// The five handler labels, in the order of HandlerLabel.
enum HandlerLabel { TimerLabel, KeyLabel, LeftClickLabel, RightClickLabel, MouseMoveLabel, HandlerLabelCount };
extern const std::string_view HandlerLabelTexts[HandlerLabelCount];
