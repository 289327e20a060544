// What each stretch of a script line is coloured as in an editor, found the way the interpreter
// reads the line: the window's colouring and the page's both ask here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct LineColours {
    enum Kind : uint8_t {
        Comment,
        Label,
        HandlerLabel,
        CommandWord,
        EndWord,
        JumpTarget,
        RegisterRef,
        PictureName,
        KindCount
    };
    struct Span {
        int start, length;
        Kind kind;
        bool operator==(const Span&) const = default;
    };

    // The coloured stretches of a line given one byte for each character of the editor (its
    // Windows-1252 byte, or any byte for a character outside it), `whole` characters long: only
    // the first MaxLineLength bytes are read, but a comment or label colours the whole line.
    static std::vector<Span> Classify(std::string_view bytes, int whole);
};
