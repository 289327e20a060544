// Names are looked up by a walk over a few entries: the lists are short and looked at once a click.
#include "graphics/PictureControls.h"

#include <cctype>

namespace {
constexpr const char* ToolNames[] = {"pencil", "line", "rectangle", "ellipse", "fill", "picker", "eraser", "select"};
constexpr const char* TransformNames[] = {"flip left-right", "flip up-down", "turn right", "turn left"};
constexpr const char* ActionNames[] = {"undo", "redo", "save", "copy", "cut", "paste", "erase", "close"};

struct PictureKey {
    PictureKeyModifiers modifiers;
    std::string_view key;
    PictureAction action;
};
constexpr PictureKey PictureKeys[] = {
#define PICTURE_KEY(modifiers, key, action) {PictureKeyModifiers::modifiers, key, PictureAction::action},
#include "graphics/PictureKeyList.h"
#undef PICTURE_KEY
};

// Letters in either case are the same key: a browser names Shift+Z "Z" and Z "z".
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <typename T, std::size_t N>
std::optional<T> Named(const char* const (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<T>(i);
    return std::nullopt;
}
}  // namespace

const char* NameOf(PictureTool tool) { return ToolNames[static_cast<int>(tool)]; }

const char* NameOf(PictureTransform transform) { return TransformNames[static_cast<int>(transform)]; }

const char* NameOf(PictureAction action) { return ActionNames[static_cast<int>(action)]; }

std::optional<PictureTool> ToolNamed(std::string_view name) { return Named<PictureTool>(ToolNames, name); }

std::optional<PictureTransform> TransformNamed(std::string_view name) {
    return Named<PictureTransform>(TransformNames, name);
}

// Shift alone, or Alt with anything, makes a key that no binding has.
std::optional<PictureAction> PictureKeyAction(bool ctrl, bool shift, bool alt, std::string_view key) {
    if (alt || (shift && !ctrl)) return std::nullopt;
    const PictureKeyModifiers held = !ctrl   ? PictureKeyModifiers::None
                                     : shift ? PictureKeyModifiers::CtrlShift
                                             : PictureKeyModifiers::Ctrl;
    for (const PictureKey& k : PictureKeys)
        if (k.modifiers == held && SameKey(k.key, key)) return k.action;
    return std::nullopt;
}
