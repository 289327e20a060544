// Recording the window's frames: a paint of the screen while the editor is hidden is a frame shown.
#include "app/WindowRecorder.h"

#include <QEvent>

#include "Unit5.h"
#include "app/TForm1.h"
#include "media/GifRecording.h"

WindowRecorder::WindowRecorder(TForm1& form, const std::string& path)
    : form_(form), gif_(std::make_unique<GifRecording>(path)) {
    clock_.start();
    editorShown_ = !form_.Fonte->isHidden();
    form_.Tela->installEventFilter(this);
    form_.Fonte->installEventFilter(this);
}

WindowRecorder::~WindowRecorder() = default;

int64_t WindowRecorder::ScreenTime() const {
    const int64_t now = clock_.elapsed();
    return now - covered_ - (editorShown_ ? now - coveredSince_ : 0);
}

bool WindowRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.Fonte && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool shown = event->type() == QEvent::Show;
        if (shown && !editorShown_) coveredSince_ = clock_.elapsed();
        if (!shown && editorShown_) covered_ += clock_.elapsed() - coveredSince_;
        editorShown_ = shown;
    }
    // The filter sees the paint before the screen control does, with the picture it will paint.
    if (watched == form_.Tela && event->type() == QEvent::Paint && !editorShown_) gif_->Show(Screen, ScreenTime());
    return false;
}

int WindowRecorder::Finish() {
    form_.Tela->removeEventFilter(this);
    form_.Fonte->removeEventFilter(this);
    return gif_->Finish(ScreenTime());
}
