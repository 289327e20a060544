// The window puts the pieces together; the picture, what the tools do to it, its history and its
// palette are graphics/PictureSession's, the keys graphics/PictureKeyList.h's, and the file is
// written by media/BmpFile.h.
#include "app/PictureEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "ScriptError.h"
#include "app/PictureCanvas.h"
#include "app/PictureClipboard.h"
#include "app/PictureSizeDialog.h"
#include "graphics/PictureControls.h"
#include "graphics/PictureToEdit.h"
#include "interpreter/HoverText.h"
#include "media/BmpFile.h"

namespace {
// Builds the picture window and routes its buttons, keys and canvas callbacks to one
// PictureSession, which holds the picture, history, palette and current tool. Actions that alter
// the picture end in Changed, which resizes and repaints the canvas, adds new swatches and
// rewrites the title. Widgets mirror the session and are refreshed from it after a call. Saving
// and closing meet in MayClose, where a failed Save keeps the window open.
QColor ColourOf(uint32_t pixel) { return QColor::fromRgb(pixel | 0xFF000000u); }

// A key by the name that graphics/PictureKeyList.h gives it: a letter, "Delete" or "Escape".
std::string KeyName(int key) {
    // Qt numbers its letter keys consecutively, so the offset from Key_A gives the letter: Key_C
    // is 2 past it and becomes "C".
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::string(1, static_cast<char>('A' + (key - Qt::Key_A)));
    if (key == Qt::Key_Delete) return "Delete";
    if (key == Qt::Key_Escape) return "Escape";
    return {};
}

// The style sheet takes the colour as "#rrggbb", so the pixel's top byte plays no part in what is
// shown.
void Paint(QToolButton* button, uint32_t pixel) {
    button->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray").arg(ColourOf(pixel).name()));
}
}  // namespace

std::function<CloseAnswer(const QString&)> AskToSavePicture = [](const QString& file) {
    return AskInSaveBox("The picture " + file);
};

std::function<std::optional<QSize>(QSize)> AskCanvasSize = [](QSize now) {
    return AskPictureSize(QStringLiteral("canvas size"),
                          QStringLiteral("The picture's new size (what is added is the key colour):"), now);
};

PictureEditor::PictureEditor(QWidget* owner, std::string path, Bitmap picture, int wantedBits, uint32_t key)
    : QWidget(owner, Qt::Window), path_(std::move(path)), session_(std::move(picture), key), wantedBits_(wantedBits) {
    // An accepted close destroys the window, so pointers to it must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    canvas_ = new PictureCanvas(session_, nullptr);
    canvas_->OnPicked = [this] { SetColour(session_.Colour()); };
    canvas_->OnPointer = [this](std::optional<QPoint> at) { ShowPointer(at); };
    canvas_->OnChanged = [this] { Changed(); };
    scroll_ = new QScrollArea;
    // The scroll area takes ownership of the canvas, which is why the canvas was made without a
    // parent.
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignCenter);
    status_ = new QLabel;
    auto* middle = new QHBoxLayout;
    middle->addWidget(scroll_, 1);
    middle->addWidget(BuildPalette());
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildTools());
    column->addWidget(BuildActions());
    column->addLayout(middle, 1);
    column->addWidget(status_);
    // Must come after BuildPalette, which creates the current_ button that SetColour paints.
    SetColour(BlackPixel);
    ShowCaption();
    resize(720, 520);
}

QWidget* PictureEditor::BuildTools() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(bar);
    for (const PictureTool tool : PictureTools) {
        auto* b = new QToolButton;
        b->setText(QString::fromLatin1(NameOf(tool)));
        b->setObjectName(b->text());
        b->setCheckable(true);
        group->addButton(b);
        connect(b, &QToolButton::clicked, this, [this, tool] {
            session_.ChooseTool(tool);
            canvas_->update();
        });
        row->addWidget(b);
        // ShowTool uses the tool's numeric value as an index here, so buttons must be added in the
        // order of the enum's values.
        tools_.push_back(b);
    }
    ShowTool();
    auto* filled = new QCheckBox(QStringLiteral("filled"));
    connect(filled, &QCheckBox::toggled, this, [this](bool on) { session_.ChooseFilled(on); });
    row->addWidget(filled);
    zoom_ = new QComboBox;
    // The item data is the zoom passed to SetZoom, with 0 standing for fit. This first item is the
    // one selected at the start, matching fit_'s initial true.
    zoom_->addItem(QStringLiteral("fit"), 0);
    for (int z : {1, 2, 4, 8, 16, 32}) zoom_->addItem(QStringLiteral("%1x").arg(z), z);
    // The activated signal comes from the user's choice alone, so SetZoom can set the box's index
    // without calling itself again.
    connect(zoom_, &QComboBox::activated, this, [this](int i) { SetZoom(zoom_->itemData(i).toInt()); });
    row->addWidget(zoom_);
    auto* save = new QToolButton;
    save->setText(QStringLiteral("save"));
    connect(save, &QToolButton::clicked, this, [this] { Save(); });
    row->addWidget(save);
    row->addStretch();
    return bar;
}

// What changes the whole picture: flips, quarter turns and the canvas size.
QWidget* PictureEditor::BuildActions() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The name serves as both label and object name. The action is moved into the connection, so
    // its lambda must capture by value what it needs after BuildActions returns.
    auto add = [&](const char* name, std::function<void()> act) {
        auto* b = new QToolButton;
        b->setText(QString::fromLatin1(name));
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QToolButton::clicked, this, std::move(act));
        row->addWidget(b);
    };
    for (const PictureTransform transform : PictureTransforms)
        add(NameOf(transform), [this, transform] {
            session_.Transform(transform);
            Changed();
        });
    add("canvas size...", [this] { AskAndResize(); });
    add("copy", [this] { Copy(); });
    add("paste", [this] { Paste(); });
    row->addStretch();
    return bar;
}

void PictureEditor::AskAndResize() {
    const std::optional<QSize> size = AskCanvasSize(QSize(Picture().Width, Picture().Height));
    if (!size) return;
    try {
        // Resize returning false skips the refresh; a size it refuses by throwing is reported in
        // the status line.
        if (session_.Resize(size->width(), size->height())) Changed();
    } catch (const ScriptError& error) {
        status_->setText(QString::fromStdString(error.what()));
    }
}

QWidget* PictureEditor::BuildPalette() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    current_ = new QToolButton;
    current_->setFixedSize(48, 32);
    current_->setToolTip(QStringLiteral("the colour the tools paint"));
    column->addWidget(current_);
    auto* more = new QToolButton;
    more->setText(QStringLiteral("more colours..."));
    connect(more, &QToolButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(ColourOf(session_.Colour()), this);
        // A cancelled dialog returns an invalid colour, which leaves the current one in place.
        if (c.isValid()) SetColour(c.rgb());
    });
    column->addWidget(more);
    auto* grid = new QWidget;
    swatches_ = new QGridLayout(grid);
    swatches_->setSpacing(1);
    column->addWidget(grid);
    column->addStretch();
    FillPalette();
    return panel;
}

// The palette only grows, at its end: the swatches already shown keep their places.
void PictureEditor::FillPalette() {
    const std::vector<uint32_t>& colours = session_.Palette();
    // The number of swatches already in the grid is the index of the first colour without one, so
    // calling this again adds only the new colours.
    for (auto i = static_cast<std::size_t>(swatches_->count()); i < colours.size(); ++i) {
        auto* b = new QToolButton;
        b->setFixedSize(16, 16);
        Paint(b, colours[i]);
        b->setToolTip(QString::fromStdString(DescribeColour(ColourFromPixel(colours[i]))));
        // The colour is captured by value, since the palette's storage may move as it grows.
        connect(b, &QToolButton::clicked, this, [this, p = colours[i]] { SetColour(p); });
        // Four swatches to a row: index 5 goes to row 1, column 1.
        swatches_->addWidget(b, static_cast<int>(i / 4), static_cast<int>(i % 4));
    }
}

void PictureEditor::SetColour(uint32_t pixel) {
    session_.ChooseColour(pixel);
    // Paints what the session now holds rather than the argument, so the button cannot differ from
    // the colour in use.
    Paint(current_, session_.Colour());
}

// setChecked does not emit clicked, so showing the tool does not choose it again. The button group
// unchecks the previous button.
void PictureEditor::ShowTool() { tools_[static_cast<std::size_t>(session_.Tool())]->setChecked(true); }

void PictureEditor::SetZoom(int zoom) {
    fit_ = zoom == 0;
    if (fit_) ApplyFit();
    else canvas_->SetZoom(zoom);
    // The zoom is read back from the canvas because it clamps: a request for 40 selects the 32x
    // item. The box is null until BuildTools has made it.
    if (zoom_) zoom_->setCurrentIndex(std::max(0, zoom_->findData(fit_ ? 0 : canvas_->Zoom())));
}

// The largest whole zoom at which the picture fits the view, 1 at least.
void PictureEditor::ApplyFit() {
    // This is the viewport's size as if no scroll bars were shown, so their coming and going does
    // not alter the fit.
    const QSize room = scroll_->maximumViewportSize();
    const int w = std::max(1, Picture().Width), h = std::max(1, Picture().Height);
    // The tighter direction decides: room of 700 by 400 for a picture of 100 by 90 gives min(7, 4)
    // = 4. A picture larger than the room gives 0, which the canvas raises to 1.
    canvas_->SetZoom(std::min(room.width() / w, room.height() / h));
}

void PictureEditor::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (fit_) ApplyFit();
}

void PictureEditor::ShowPointer(std::optional<QPoint> at) {
    if (!at) return status_->clear();
    status_->setText(QString::fromStdString(session_.PointerText(at->x(), at->y())));
}

// Setting the same zoom again is also what repaints the canvas, so the call is needed even when
// the size stayed the same.
void PictureEditor::Changed() {
    SetZoom(fit_ ? 0 : canvas_->Zoom());  // the size may have changed
    FillPalette();
    ShowCaption();
}

bool PictureEditor::Undo() {
    const bool undone = session_.Undo();
    Changed();
    return undone;
}

bool PictureEditor::Redo() {
    const bool redone = session_.Redo();
    Changed();
    return redone;
}

void PictureEditor::Copy() {
    const PictureSelection& selection = session_.Selection();
    // Without a selection the clipboard keeps what it had.
    if (!selection.Area().Empty()) PutOnClipboard(selection.Pixels(Picture()), session_.Key());
}

void PictureEditor::Cut() {
    // Copying must come first, since erasing replaces the pixels to be copied with the key colour.
    Copy();
    EraseSelection();
}

void PictureEditor::EraseSelection() {
    if (session_.EraseSelection()) Changed();
}

void PictureEditor::Paste() {
    std::optional<Bitmap> part = TakeFromClipboard(session_.Key());
    if (!part) return status_->setText(NoPictureToPasteText);
    session_.Paste(std::move(*part));
    // Brings the checked button back in line with the session's tool after the paste.
    ShowTool();
    Changed();
}

bool PictureEditor::Save() {
    const std::string name = QFileInfo(QString::fromStdString(path_)).fileName().toStdString();
    try {
        // The result is the depth the file was written at; SavedText gets it together with the
        // wanted one. wantedBits_ stays as it was for the next save.
        const int bits = SaveBmpFile(path_, Picture(), wantedBits_);
        status_->setText(QString::fromStdString(SavedText(name, wantedBits_, bits)));
    } catch (const ScriptError& error) {
        status_->setText(QString::fromStdString(error.what()));
        return false;
    }
    // Reached only when the write succeeded, so a failure keeps the changes marked as unsaved. It
    // must precede ShowCaption, which reads that mark for the asterisk.
    session_.Saved();
    ShowCaption();
    if (OnSaved) OnSaved();
    return true;
}

QString PictureEditor::StatusText() const { return status_->text(); }

void PictureEditor::ShowCaption() {
    // Passing both strings in one arg call replaces them in a single pass, so a "%1" within the
    // path is left alone.
    setWindowTitle(QStringLiteral("%1%2 - picture editor")
                       .arg(session_.Unsaved() ? QStringLiteral("*") : QString(), QString::fromStdString(path_)));
}

bool PictureEditor::MayClose() {
    if (!session_.Unsaved()) return true;
    const CloseAnswer answer = AskToSavePicture(QString::fromStdString(path_));
    // Save runs only for the Save answer, and its result decides: a failed write or Cancel gives
    // false.
    return answer == CloseAnswer::Discard || (answer == CloseAnswer::Save && Save());
}

void PictureEditor::closeEvent(QCloseEvent* e) { e->setAccepted(MayClose()); }

void PictureEditor::Do(PictureAction action) {
    switch (action) {
    case PictureAction::Undo: return void(Undo());
    case PictureAction::Redo: return void(Redo());
    case PictureAction::Save: return void(Save());
    case PictureAction::Copy: return Copy();
    case PictureAction::Cut: return Cut();
    case PictureAction::Paste: return Paste();
    case PictureAction::Erase: return EraseSelection();
    // Goes through close() so that closeEvent still asks about unsaved changes.
    case PictureAction::Close: return void(close());
    }
}

void PictureEditor::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers held = e->modifiers();
    // Alt and Meta are passed as one flag. Keys that KeyName does not know arrive as an empty
    // name.
    const std::optional<PictureAction> action =
        PictureKeyAction(held & Qt::ControlModifier, held & Qt::ShiftModifier,
                         held & (Qt::AltModifier | Qt::MetaModifier), KeyName(e->key()));
    if (action) return Do(*action);
    // Keys without an action go to the base class, which ignores those it does not use so that a
    // parent may handle them.
    QWidget::keyPressEvent(e);
}
