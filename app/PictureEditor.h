// The picture editor: a window of its own, owned by the main window, for one BMP file: the zoomed
// picture, the tools, the palette, undo and redo, the pointer's position and colour, and saving.
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SaveQuestion.h"
#include "graphics/Bitmap.h"
#include "graphics/PictureSession.h"

class PictureCanvas;
class QComboBox;
class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;

// Asks whether to save the changes to the picture `file` before its editor closes; tests replace it.
extern std::function<CloseAnswer(const QString& file)> AskToSavePicture;

// Asks for a new canvas size, starting from the picture's `now`; nullopt when the user wants none.
extern std::function<std::optional<QSize>(QSize now)> AskCanvasSize;

class PictureEditor : public QWidget {
public:
    // Edits `picture` with the key colour `key`, to be saved to `path` at `wantedBits` a pixel where
    // that depth can hold it.
    PictureEditor(QWidget* owner, std::string path, Bitmap picture, int wantedBits, uint32_t key);
    const std::string& Path() const { return path_; }
    const Bitmap& Picture() const { return session_.Picture(); }
    PictureCanvas* Canvas() const { return canvas_; }
    // 0 fits the picture to the window; 1 to 32 is a fixed zoom.
    void SetZoom(int zoom);
    void SetColour(uint32_t pixel);
    // The tool's button shows the session's tool.
    void ShowTool();
    bool Undo();
    bool Redo();
    // What a key of the editor's table does (graphics/PictureKeyList.h).
    void Do(PictureAction action);
    // The selection's pixels to the system clipboard; Cut also erases them to the key colour.
    void Copy();
    void Cut();
    // The selection's pixels become the key colour (Delete).
    void EraseSelection();
    // The clipboard's image, floating at the selection's corner (the picture's without one).
    void Paste();
    // Writes the file; false, with the reason in the status line, when it cannot be written.
    bool Save();
    QString StatusText() const;
    // After a save: the main window's check looks at the picture files again.
    std::function<void()> OnSaved;

protected:
    // With changes not saved, asks whether to save them first; a save that fails keeps it open.
    // Escape closes the same way.
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool MayClose();
    QWidget* BuildTools();
    QWidget* BuildActions();
    QWidget* BuildPalette();
    void AskAndResize();
    void FillPalette();
    void ApplyFit();
    void ShowPointer(std::optional<QPoint> at);
    void Changed();
    void ShowCaption();
    std::string path_;
    PictureSession session_;
    int wantedBits_;
    bool fit_ = true;
    PictureCanvas* canvas_;
    QScrollArea* scroll_;
    QComboBox* zoom_ = nullptr;
    QGridLayout* swatches_ = nullptr;
    QToolButton* current_ = nullptr;
    std::vector<QToolButton*> tools_;  // in the order of PictureTools
    QLabel* status_;
};
