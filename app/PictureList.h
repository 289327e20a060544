// The list of the working folder's pictures, from which the picture editor opens any of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// Shows `names` ("ball.bmp", "kit/dot_red.bmp") over `owner`; the one chosen, or nullopt when none
// was. Tests replace it.
extern std::function<std::optional<std::string>(QWidget* owner, const std::vector<std::string>& names)> ChoosePicture;
