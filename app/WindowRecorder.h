// --record: every frame that the window's screen shows while it is uncovered, with its real timing,
// into an animated GIF. It watches the screen's paint events and the editor's showing and hiding,
// so the window itself needs no part in it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <string>

class GifRecording;
class TForm1;

class WindowRecorder : public QObject {
public:
    // Starts the file. Throws ScriptError "Cannot create file %s".
    WindowRecorder(TForm1& form, const std::string& path);
    ~WindowRecorder() override;

    // Completes the file with the frames shown so far. Returns the number of frames; with none, no
    // file is written. Throws ScriptError "Cannot create file %s".
    int Finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Milliseconds during which the screen was uncovered: the time spent in the editor between two
    // runs does not count, so that a recording of several runs plays them one after the other.
    int64_t ScreenTime() const;
    TForm1& form_;
    std::unique_ptr<GifRecording> gif_;
    QElapsedTimer clock_;
    int64_t covered_ = 0;       // milliseconds of the clock during which the editor was shown
    int64_t coveredSince_ = 0;  // when the editor was last shown, while it is
    bool editorShown_ = true;
};
