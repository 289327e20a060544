// The files as the pictures' source, and the hook through which another source stands in.
#include "graphics/PictureSource.h"

#include "graphics/BmpReader.h"
#include "graphics/PictureFolders.h"

PictureSource* ActivePictureSource = nullptr;

void LoadScriptPicture(const std::string& name, Bitmap& into) {
    if (ActivePictureSource) ActivePictureSource->LoadPicture(name, into);
    else ReadPictureFile(name, into);
}

void ReadPictureFile(const std::string& name, Bitmap& into) { LoadBmpFile(PicturePath(name), into); }
