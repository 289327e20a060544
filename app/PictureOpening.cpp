// A new picture is saved where the run looks first, the working folder, at 24 bits; an existing
// one keeps its file's depth where it can.
#include "app/PictureOpening.h"

#include <QMessageBox>
#include <fstream>

#include "ScriptError.h"
#include "Unit5.h"
#include "app/PictureEditor.h"
#include "app/PictureSizeDialog.h"
#include "graphics/BmpHeader.h"
#include "graphics/BmpReader.h"
#include "graphics/PictureFolders.h"

namespace {
// The depth of the BMP file at `path`, from its headers; 24 when they cannot be read.
int FileDepth(const std::string& path) {
    std::string head(14 + 124, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    try {
        return ReadBmpHeader(head).bits;
    } catch (const ScriptError&) {
        return 24;
    }
}
}  // namespace

std::function<std::optional<QSize>(const QString& file)> AskNewPictureSize = [](const QString& file) {
    return AskPictureSize(QStringLiteral("new picture"),
                          QStringLiteral("%1 does not exist: make a new picture?").arg(file), QSize(32, 32));
};

PictureEditor* OpenPicture(QWidget* owner, const std::string& file) {
    Bitmap picture;
    std::string path = file;
    int bits = 24;
    try {
        if (const std::optional<std::string> found = FindPicture(file)) {
            LoadBmpFile(*found, picture);
            path = *found;
            bits = FileDepth(path);
        } else {
            const std::optional<QSize> size = AskNewPictureSize(QString::fromStdString(file));
            if (!size) return nullptr;
            CheckBitmapSize(size->width(), size->height());
            picture.SetSize(size->width(), size->height());
            picture.Fill(PixelFromColour(Registers[9]));
        }
    } catch (const ScriptError& error) {
        QMessageBox::warning(owner, QStringLiteral("picture editor"), QString::fromStdString(error.what()));
        return nullptr;
    }
    auto* editor = new PictureEditor(owner, path, std::move(picture), bits);
    editor->show();
    return editor;
}
