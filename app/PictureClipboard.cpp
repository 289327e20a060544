// The pixels are converted by graphics/KeyAlpha.h; Qt only carries the image.
#include "app/PictureClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "ScriptError.h"
#include "graphics/KeyAlpha.h"

// Converts between the editor's key-coloured pixels and the clipboard's 32-bit images with alpha,
// row by row in both directions. An empty part leaves the clipboard as it was.
void PutOnClipboard(const Bitmap& part, uint32_t keyPixel) {
    if (part.Empty()) return;
    QImage image(part.Width, part.Height, QImage::Format_ARGB32);
    for (int y = 0; y < part.Height; ++y)
        KeyToAlpha(part.Row(y), reinterpret_cast<uint32_t*>(image.scanLine(y)), part.Width, keyPixel);
    QGuiApplication::clipboard()->setImage(image);
}

std::optional<Bitmap> TakeFromClipboard(uint32_t keyPixel) {
    const QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    // Converting a null image gives a null image, so this one check also covers a clipboard
    // without a picture.
    if (image.isNull()) return std::nullopt;
    Bitmap part;
    try {
        part.SetSize(image.width(), image.height());
    } catch (const ScriptError&) {
        // A size that the bitmap refuses counts as nothing to paste, so callers need no handler of
        // their own.
        return std::nullopt;
    }
    for (int y = 0; y < part.Height; ++y)
        AlphaToKey(reinterpret_cast<const uint32_t*>(image.constScanLine(y)), part.Row(y), part.Width, keyPixel);
    return part;
}
