// The picture file that a script line names at a given column: what the editor opens in the
// picture editor when the user Ctrl+clicks a picture's name or asks to edit it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file name a run opens ("ball.bmp" for `shape 1 "ball"`, in UTF-8 as the run hands it to the
// system; `line` is 8-bit script text) when byte `column` of `line` lies on
// the picture operand of a "shape" or "fig" line; nullopt anywhere else.
std::optional<std::string> PictureAt(std::string_view line, int column);
