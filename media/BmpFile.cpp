// BMP files written whole or not at all.
#include "media/BmpFile.h"

#include "files/SafeFile.h"
#include "graphics/BmpEncoder.h"

int SaveBmpFile(const std::string& path, const Bitmap& picture, int wantedBits) {
    const int bits = DepthToWrite(picture, wantedBits);
    const std::string bytes = EncodeBmp(picture, bits);
    SafeFile file(path);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
    return bits;
}
