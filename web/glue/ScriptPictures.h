// The pictures that a script names, as the page's "share" carries them along with the script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file names (UTF-8, relative to the working folder, e.g. "ball.bmp") that the script's picture
// commands name in quote marks, each once, in the order of their first use.
std::vector<std::string> PicturesNamedIn(std::string_view editorText);
