// The debug panel: it only shows the stopped run and passes its buttons on; the moves are made by
// the window's debugger.
#include "app/DebugPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Unit5.h"
#include "interpreter/Cp1252.h"
#include "run/StopText.h"

namespace {
// Lines, registers and the state text are copied into widgets when Show is called and stay as they
// are until the next call; the pictures are also reread from the module state when the tab
// changes. Clicks go the other way, through LineChosen, MoveAsked and ScriptAsked, callbacks that
// the owner sets and that may stay empty. Two members are kept between calls for later questions:
// first_ turns a clicked row back into a script line, and rows_ holds what the register table was
// filled from.
constexpr int Thumb = 28;
constexpr int HexColumn = 3, SwatchColumn = 4;
const QColor Changed(255, 236, 140);  // a register that the last move changed
const QColor Here(190, 215, 255);     // the line about to run

// Script text and register names are Windows-1252 bytes, so they pass through UTF-8 on the way to
// a QString; reading them as UTF-8 directly would spoil accented letters.
QString FromScript(std::string_view bytes) { return QString::fromStdString(Cp1252ToUtf8(bytes)); }

// Scales to fit within w by h with the proportions kept: a 40 by 20 picture asked for at 26 by 26
// comes out 26 by 13. An empty bitmap gives a null pixmap. The QImage borrows the bitmap's pixels,
// four bytes each, so the bitmap must stay unchanged until the pixmap is made.
QPixmap PictureOf(const Bitmap& b, int w, int h) {
    if (b.Empty()) return {};
    const QImage image(reinterpret_cast<const uchar*>(b.Pixels.data()), b.Width, b.Height,
                       static_cast<qsizetype>(b.Width) * 4, QImage::Format_RGB32);
    return QPixmap::fromImage(image.scaled(w, h, Qt::KeepAspectRatio, Qt::FastTransformation));
}
}  // namespace

DebugPanel::DebugPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("DebugPanel");
    // Set here and on the controls below, so that a click on the panel does not give it the
    // keyboard.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    where_ = new QLabel(this);
    where_->setObjectName("DebugWhere");
    column->addWidget(where_);
    lines_ = new QListWidget(this);
    lines_->setObjectName("DebugLines");
    lines_->setFocusPolicy(Qt::NoFocus);
    // Room for the stopped line and StopLinesAround neighbours on each side, with 8 pixels to
    // spare.
    lines_->setFixedHeight(lines_->fontMetrics().height() * (2 * StopLinesAround + 1) + 8);
    connect(lines_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (LineChosen) LineChosen(first_ + lines_->row(item));
    });
    column->addWidget(lines_);
    // The registers, the slots and the back buffer take turns in the room that the window's height
    // leaves; the back buffer is drawn only while its tab is shown.
    tabs_ = new QTabWidget(this);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->addTab(MakeRegisterTable(), "registers");
    tabs_->addTab(MakeSlotGrid(), "slots");
    back_ = new QLabel;
    back_->setObjectName("DebugBackBuffer");
    back_->setAlignment(Qt::AlignCenter);
    back_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);  // the picture fits the tab
    tabs_->addTab(back_, "back buffer");
    // Connected only after the tabs are in: adding the first tab already makes it current, and
    // ShowPictures would then index slots_ before MakeSlotGrid has filled it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { ShowPictures(); });
    // Hexadecimal and colour take room that the names and values need more often: on request.
    hex_ = new QCheckBox("hex, colour", this);
    hex_->setObjectName("DebugHex");
    hex_->setFocusPolicy(Qt::NoFocus);
    hex_->setToolTip("each register's value in hexadecimal, and as a colour");
    connect(hex_, &QCheckBox::toggled, this, [this](bool on) { ShowHex(on); });
    tabs_->setCornerWidget(hex_);
    // The box starts unchecked, so no toggle would come to hide the columns; this call does it.
    ShowHex(false);
    column->addWidget(tabs_, 1);
    state_ = new QLabel(this);
    state_->setObjectName("DebugState");
    state_->setWordWrap(true);
    column->addWidget(state_);
    column->addLayout(MakeMoveButtons());
}

QWidget* DebugPanel::MakeRegisterTable() {
    registers_ = new QTableWidget(0, 5);
    registers_->setObjectName("DebugRegisters");
    registers_->setFocusPolicy(Qt::NoFocus);
    registers_->setHorizontalHeaderLabels({"#", "name", "value", "hex", ""});
    registers_->verticalHeader()->hide();
    registers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    registers_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    registers_->horizontalHeader()->setStretchLastSection(true);
    registers_->verticalHeader()->setDefaultSectionSize(registers_->fontMetrics().height() + 2);
    return registers_;
}

// Lays the slots out ten to a row and stores slot i at slots_[i - 1]; slot 13, for example, lands
// in row 1, column 2. The page has no parent until the tab widget adopts it.
QWidget* DebugPanel::MakeSlotGrid() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setSpacing(2);
    grid->setContentsMargins(2, 2, 2, 2);
    for (int i = 1; i <= SlotCount; ++i) {
        auto* slot = new QLabel(page);
        slot->setFixedSize(Thumb, Thumb);
        slot->setFrameShape(QFrame::Box);
        slot->setAlignment(Qt::AlignCenter);
        slot->setToolTip(QString("slot %1").arg(i));
        grid->addWidget(slot, (i - 1) / 10, (i - 1) % 10);
        slots_.push_back(slot);
    }
    // Row 2 lies below the two rows of slots and is empty; it takes the spare height, so the
    // thumbnails stay together at the top.
    grid->setRowStretch(2, 1);
    return page;
}

// Fills a grid four buttons wide. The key beside each caption only becomes a tooltip; no shortcut
// is bound here. After the seven moves i is 7, which puts the script button in row 1, column 3.
QGridLayout* DebugPanel::MakeMoveButtons() {
    auto* moves = new QGridLayout;
    moves->setSpacing(2);
    const struct {
        const char* caption;
        const char* key;
        Move move;
    } buttons[] = {{"continue", "F5", Move::Continue},
                   {"step", "F10", Move::Step},
                   {"frame", "F11", Move::StepFrame},
                   {"step back", "Shift+F10", Move::StepBack},
                   {"frame back", "Shift+F11", Move::FrameBack},
                   {"to cursor", "Ctrl+F10", Move::RunToCursor},
                   {"stop", "Ctrl+C", Move::Stop}};
    int i = 0;
    for (const auto& b : buttons) {
        moves->addWidget(MoveButton(b.caption, b.key, b.move), i / 4, i % 4);
        ++i;
    }
    auto* script = new QToolButton(this);
    script->setText("script");
    script->setToolTip("the script over the screen, or the screen again");
    script->setFocusPolicy(Qt::NoFocus);
    script->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(script, &QToolButton::clicked, this, [this] {
        if (ScriptAsked) ScriptAsked();
    });
    moves->addWidget(script, i / 4, i % 4);
    return moves;
}

// The callback is looked up at the click, not when the button is made, so the owner may set or
// replace MoveAsked after construction.
QToolButton* DebugPanel::MoveButton(const QString& caption, const QString& key, Move move) {
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setToolTip(key);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QToolButton::clicked, this, [this, move] {
        if (MoveAsked) MoveAsked(move);
    });
    return b;
}

void DebugPanel::Show(const StopView& view) {
    where_->setText(QString::fromStdString(StopWhereText(view)));
    ShowLines(view.line);
    ShowRegisters(view);
    ShowState();
    ShowPictures();
}

void DebugPanel::ShowLines(int32_t line) {
    lines_->clear();
    marked_ = -1;
    first_ = std::max(0, line - StopLinesAround);
    const int32_t first = first_, last = std::min(Script.Count() - 1, line + StopLinesAround);
    for (int32_t i = first; i <= last; ++i) {
        const bool here = i == line;
        // The script's text goes in last: a "%1" inside it would otherwise be taken for a
        // placeholder by the next arg.
        auto* item = new QListWidgetItem(
            QString("%1 %2  %3").arg(here ? "\u25B6" : " ").arg(i + 1).arg(FromScript(Script.Line(i))), lines_);
        if (here) {
            marked_ = i;
            item->setBackground(Here);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
}

// Builds rows_ first and fills the table from it, so Rows() and the table agree. ListedRegisters
// decides which registers appear; a changed register that it leaves out gets no row.
void DebugPanel::ShowRegisters(const StopView& view) {
    rows_.clear();
    for (int r : ListedRegisters(view)) {
        rows_.push_back({r, FromScript(RegisterNames[r]), QString::number(Registers[r]),
                         QString::fromStdString(HexText(Registers[r])), QColor::fromRgb(PixelFromColour(Registers[r])),
                         std::find(view.changed.begin(), view.changed.end(), r) != view.changed.end()});
    }
    registers_->setRowCount(static_cast<int>(rows_.size()));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        const QString cells[] = {QString("#%1").arg(row.reg), row.name, row.decimal, row.hex, QString()};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (row.changed) item->setBackground(Changed);
            // The table owns the item and deletes the one it replaces, so an earlier highlight
            // does not linger in the cell.
            registers_->setItem(i, c, item);
        }
        // Done after the loop, so that the register's colour replaces the highlight a changed row
        // has just given this cell.
        registers_->item(i, 4)->setBackground(row.swatch);
    }
}

// Keeps the box and the columns in step. When they differ, checking the box sends toggled, which
// calls back here with the two equal; only that second pass hides or shows the columns, so the
// recursion ends there.
void DebugPanel::ShowHex(bool on) {
    if (hex_->isChecked() != on) return hex_->setChecked(on);
    registers_->setColumnHidden(HexColumn, !on);
    registers_->setColumnHidden(SwatchColumn, !on);
}

bool DebugPanel::HexShown() const { return !registers_->isColumnHidden(HexColumn); }

QString DebugPanel::StateText() const { return state_->text(); }

void DebugPanel::ShowState() { state_->setText(QString::fromStdString(StopStateText())); }

void DebugPanel::ShowPictures() {
    for (int i = 1; i <= SlotCount; ++i) {
        QLabel* slot = slots_[static_cast<std::size_t>(i - 1)];
        slot->setPixmap(PictureOf(Shapes[i], Thumb - 2, Thumb - 2));
        // A label shows either a pixmap or text, and setting one drops the other, so the number
        // goes in after the null pixmap.
        if (Shapes[i].Empty()) slot->setText(QString::number(i));
    }
    if (tabs_->currentWidget() == back_) back_->setPixmap(PictureOf(BackBuffer(), back_->width(), back_->height()));
}

// Reads the rows back as displayed, with the arrow or space and the number from 1 before the
// script's text.
QStringList DebugPanel::Listed() const {
    QStringList listed;
    for (int i = 0; i < lines_->count(); ++i) listed << lines_->item(i)->text();
    return listed;
}
