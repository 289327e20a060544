// What a picture editor offers by name, the window's and the page's alike: its tools, the changes
// of the whole picture, and what its keys do (graphics/PictureKeyList.h).
#pragma once

#include <optional>
#include <string_view>

#include "graphics/PictureStroke.h"

// The changes of the whole picture that a button makes.
enum class PictureTransform { FlipLeftRight, FlipUpDown, TurnRight, TurnLeft };

// What a key of the picture editor does; each front end does it with its own widgets.
enum class PictureAction { Undo, Redo, Save, Copy, Cut, Paste, Erase, Close };

enum class PictureKeyModifiers { None, Ctrl, CtrlShift };

// The names that the editors show and the page passes: "pencil", "flip left-right", "undo".
inline constexpr PictureTool PictureTools[] = {PictureTool::Pencil,  PictureTool::Line,  PictureTool::Rectangle,
                                               PictureTool::Ellipse, PictureTool::Fill,  PictureTool::Picker,
                                               PictureTool::Eraser,  PictureTool::Select};
inline constexpr PictureTransform PictureTransforms[] = {PictureTransform::FlipLeftRight, PictureTransform::FlipUpDown,
                                                         PictureTransform::TurnRight, PictureTransform::TurnLeft};
const char* NameOf(PictureTool tool);
const char* NameOf(PictureTransform transform);
const char* NameOf(PictureAction action);
std::optional<PictureTool> ToolNamed(std::string_view name);
std::optional<PictureTransform> TransformNamed(std::string_view name);

// What the key named `key` does with these modifiers held; nullopt when it is bound to nothing.
std::optional<PictureAction> PictureKeyAction(bool ctrl, bool shift, bool alt, std::string_view key);

// What the status line says when a paste finds no picture on the clipboard.
inline constexpr const char* NoPictureToPasteText = "the clipboard holds no picture";
