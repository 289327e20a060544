// The pictures that a folder holds, for the list from which the picture editor opens any of them.
#pragma once

#include <string>
#include <vector>

// The names of the BMP files (".bmp" in any case) in `folder` and in its folders one level down
// ("ball.bmp", "kit/dot_red.bmp"), relative to it, sorted; folders that cannot be read are left out.
std::vector<std::string> PictureFilesIn(const std::string& folder);
