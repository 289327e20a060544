// Where a picture that a script names is found: in the working folder, as always; failing that, in
// the folder of the script file last opened, loaded or saved, then in Kelvo's own examples folder
// (where kit/ is). So a script kept anywhere finds its own pictures and the kit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ScriptError.h"

// The folders tried after the working folder, each empty (not tried) or ending with '/'. The front
// ends set them; the run, the check and every front end look pictures up through them alike.
struct PictureFolderList {
    std::string ScriptFolder;
    std::string ExamplesFolder;
};
extern PictureFolderList PictureFolders;

// A picture found nowhere: the error text names the file as the script gave it; `Tried` lists the
// folders looked in, for a front end to show beside it.
class PictureNotFound : public ScriptError {
public:
    PictureNotFound(const std::string& name, std::vector<std::string> tried);
    std::vector<std::string> Tried;
};

// The path to open for the picture file `name` (a regular file), or nullopt when none of the
// folders holds one. An absolute name is only looked for where it says.
// `folders` defaults to the run's; the editor's check, on a thread of its own, passes a copy.
std::optional<std::string> FindPicture(const std::string& name, const PictureFolderList& folders = PictureFolders);
// FindPicture, throwing PictureNotFound when the picture is nowhere.
std::string PicturePath(const std::string& name);
// The folders that FindPicture tries for a relative name, the working folder first, as absolute
// paths where they are known.
std::vector<std::string> PictureFoldersTried();

// Kelvo's examples beside a program in `exeDir`: installed (../share/kelvo/examples/) or in the
// source tree of a build folder (../examples/); empty when neither is there.
std::string ExamplesFolderFor(const std::string& exeDir);
// The folder part of a file's path, with its '/'; "" for a bare name.
std::string FolderPart(const std::string& path);
// The working folder, with its '/'; "./" when the system does not tell.
std::string WorkingFolderPath();
