// Where "shape" and "fig" get the picture that a script names: its file, read when the line runs,
// unless a source stands in for the files (a debugger, whose replays must see what the run saw).
#pragma once

#include <string>

#include "graphics/Bitmap.h"

class PictureSource {
public:
    // Puts the picture of the file `name` (as the script names it) into `into`, or throws as
    // LoadBmpFile does, leaving `into` as it was.
    virtual void LoadPicture(const std::string& name, Bitmap& into) = 0;

protected:
    ~PictureSource() = default;
};

// The source that stands in, or nullptr for the files.
extern PictureSource* ActivePictureSource;

// Through ActivePictureSource when one is set, else ReadPictureFile.
void LoadScriptPicture(const std::string& name, Bitmap& into);
// The picture's file, found through the picture folders, read now.
void ReadPictureFile(const std::string& name, Bitmap& into);
