// Kelvo's side of the benchmark: runs a script through the real window (the editor, "run",
// RodarClick, RunMain and the real commands) on the platform of QT_QPA_PLATFORM, or measures startup.
//   kelvo_bench build                    prints the build that was measured
//   kelvo_bench run SCRIPT [REGISTER]    prints the seconds from pressing "run" to the end of the run,
//                                        and the register's final value when one is named
//   kelvo_bench record SCRIPT [REGISTER] the same with --record: from pressing "run" until the GIF
//                                        is written
//   kelvo_bench startup                  prints "<ms since launch> <peak KiB>" once shown and idle
//   kelvo_bench debug ...                the debugger's rows, with no window (bench/DebugBench.h)
//   kelvo_bench check SCRIPT [TIMES]     prints the seconds of the editor's check of the script and of
//                                        loading it for a run (split, every line parsed), medians of
//                                        TIMES (301 unless given)
//   kelvo_bench stroke [STEPS]           prints the seconds of one step of a pencil stroke on a 1024
//                                        by 1024 picture at 8x, from the pointer's move until the
//                                        repaint it asked for is done, median of STEPS (400 unless given)
//   kelvo_bench compile SCRIPT [TIMES]   prints the seconds that the native tier takes to compile the
//                                        loop from the script's first label back to its last line,
//                                        its lines decoded already, median of TIMES (101 unless given)
//   kelvo_bench copy PICTURE DRAWS       prints the seconds of DRAWS keyed draws of the picture at
//                                        random places on a 512 by 320 target by its opaque runs, as
//                                        "shp" draws them, with no script: the copy's own cost
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "StartupProbe.h"
#include "Unit5.h"
#include "app/PictureCanvas.h"
#include "app/PictureEditor.h"
#include "app/ScriptFile.h"
#include "app/TForm1.h"
#include "app/WindowRecorder.h"
#include "bench/DebugBench.h"
#include "files/ScriptBytes.h"
#include "graphics/BmpReader.h"
#include "graphics/OpaqueSpans.h"
#include "interpreter/Arithmetic.h"
#include "interpreter/NativeTier.h"
#include "interpreter/ScriptCheck.h"
#include "interpreter/ScriptLines.h"
#include "run/StartValues.h"

namespace {
// An error box during a measured run would wait for a click; report it and fail instead.
void FailOnErrorBox() {
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            std::fprintf(stderr, "kelvo_bench: the script raised an error box\n");
            box->close();
            std::exit(1);
        }
    });
    watch->start(50);
}

// With `gif`, the run is recorded there as --record does, and the time includes writing the file.
int RunScriptFile(const char* path, const char* reg, const QString& gif) {
    TForm1 form;
    form.show();
    form.Fonte->setPlainText(ReadScriptFile(QString::fromLocal8Bit(path)));
    QApplication::processEvents();
    if (!QTest::qWaitForWindowExposed(&form)) {  // a window not yet exposed paints nothing
        std::fprintf(stderr, "kelvo_bench: the window is not exposed\n");
        return 1;
    }
    FailOnErrorBox();
    std::unique_ptr<WindowRecorder> recorder;
    if (!gif.isEmpty()) recorder = std::make_unique<WindowRecorder>(form, gif.toStdString());
    const auto start = std::chrono::steady_clock::now();
    form.Rodar->click();
    if (recorder && recorder->Finish() == 0) {
        std::fprintf(stderr, "kelvo_bench: no frame was recorded\n");
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.6f", took.count());
    if (reg) std::printf(" %d", Registers[std::atoi(reg)]);
    std::printf("\n");
    return 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// For a short script the two take about a millisecond: each is timed many times, alternately, and
// the medians kept.
int CheckScriptFile(const char* path, int times) {
    const std::string text = ScriptTextFromFileBytes(ReadScriptFileBytes(path));
    const PictureExists exists = [](const std::string& file) { return std::filesystem::is_regular_file(file); };
    std::vector<double> check, load;
    std::size_t findings = 0;
    for (int i = 0; i < times; ++i) {
        check.push_back(Seconds([&] { findings += CheckScriptText(text, exists).size(); }));
        load.push_back(Seconds([&] {
            ScriptLines lines;
            lines.SetText(text);
            for (int32_t k = 0; k < lines.Count(); ++k) lines.Prepare(k);
        }));
    }
    if (findings) std::fprintf(stderr, "kelvo_bench: the check found %zu mistakes\n", findings / times);
    std::printf("%.6f %.6f\n", Median(check), Median(load));
    return 0;
}

// Counts the paint events of a widget, to be sure that the times include the repaints.
class PaintCount : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        count += e->type() == QEvent::Paint;
        return false;
    }
};

// The pencil goes to and fro across the view, a few pixels a step, each step followed by the
// repaint that the window does for it.
int StrokeOnLargePicture(int steps) {
    Bitmap picture;
    picture.SetSize(1024, 1024);
    picture.Fill(WhitePixel);
    PictureEditor editor(nullptr, "stroke.bmp", std::move(picture), 24, PixelFromColour(Registers[9]));
    editor.show();
    editor.SetZoom(8);
    if (!QTest::qWaitForWindowExposed(&editor)) {
        std::fprintf(stderr, "kelvo_bench: the picture editor is not exposed\n");
        return 1;
    }
    PictureCanvas* canvas = editor.Canvas();
    auto at = [](int step) { return QPoint(8 * (4 + step % 60), 8 * (4 + (step / 60) % 40)); };
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(0));
    QApplication::processEvents();
    PaintCount paints;
    canvas->installEventFilter(&paints);
    std::vector<double> took;
    for (int i = 1; i <= steps; ++i)
        took.push_back(Seconds([&] {
            QTest::mouseMove(canvas, at(i));
            QApplication::processEvents();  // the repaint that the move asked for
        }));
    canvas->removeEventFilter(&paints);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(steps));
    if (paints.count < steps) {
        std::fprintf(stderr, "kelvo_bench: %d repaints for %d steps\n", paints.count, steps);
        return 1;
    }
    if (editor.Picture().At(4 + steps % 60, 4 + (steps / 60) % 40) != BlackPixel) {
        std::fprintf(stderr, "kelvo_bench: the stroke drew nothing\n");
        return 1;
    }
    std::printf("%.6f\n", Median(took));
    return 0;
}

// The loop's lines are decoded by a first compile, which is not counted: a loop that has run has
// them decoded already.
int CompileLoop(const char* path, int times) {
    Script.SetText(ScriptTextFromFileBytes(ReadScriptFileBytes(path)));
    int32_t head = 0;
    while (head < Script.Count() && KindOfLine(Script.Line(head)) != LineKind::Label) ++head;
    const int32_t jumpLine = Script.Count() - 1;
    if (!NativeTierAvailable() || !CompileLoopAt(Script, head + 1, jumpLine)) {
        std::fprintf(stderr, "kelvo_bench: %s has no loop that compiles\n", path);
        return 1;
    }
    std::vector<double> seconds;
    for (int i = 0; i < times; ++i) seconds.push_back(Seconds([&] { CompileLoopAt(Script, head + 1, jumpLine); }));
    std::printf("%.6f\n", Median(seconds));
    return 0;
}

// The places come from the generator of "rnd", wherever the picture fits whole, as in sprites.fnt;
// a pixel of the result is printed, so that no draw can be left out.
int CopySprite(const char* path, int draws) {
    Bitmap picture, target;
    try {
        LoadBmpFile(path, picture);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "kelvo_bench: %s\n", e.what());
        return 1;
    }
    if (picture.Empty()) {
        std::fprintf(stderr, "kelvo_bench: %s is an empty picture\n", path);
        return 1;
    }
    target.SetSize(512, 320);
    WindowStartValues();  // the key colour of a new window, as sprites.fnt runs with
    const OpaqueSpans spans = FindOpaqueSpans(picture, PixelFromColour(Registers[9]));
    const double took = Seconds([&] {
        for (int i = 0; i < draws; ++i) {
            const int32_t x = NextRandom(target.Width - picture.Width), y = NextRandom(target.Height - picture.Height);
            DrawSpans(target, x, y, picture, spans);
        }
    });
    std::printf("%.6f %u\n", took, target.At(NextRandom(512), NextRandom(320)));
    return 0;
}

int Startup(QApplication& app) {
    TForm1 form;
    form.show();
    ReportStartupWhenIdle(&form);
    return app.exec();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "build") == 0) {
        std::printf("%s\n", KELVO_BENCH_BUILD);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "debug") == 0) return DebugBench(argc - 2, argv + 2);
    if (argc >= 4 && std::strcmp(argv[1], "copy") == 0) return CopySprite(argv[2], std::max(1, std::atoi(argv[3])));
    QApplication app(argc, argv);
    // "fonte.txt" is read and written in a folder of the benchmark's own.
    QTemporaryDir folder;
    TForm1::ExecutableFolder = folder.path();
    if (argc >= 3 && std::strcmp(argv[1], "run") == 0) return RunScriptFile(argv[2], argc >= 4 ? argv[3] : nullptr, {});
    if (argc >= 3 && std::strcmp(argv[1], "record") == 0)
        return RunScriptFile(argv[2], argc >= 4 ? argv[3] : nullptr, folder.filePath("record.gif"));
    if (argc >= 2 && std::strcmp(argv[1], "startup") == 0) return Startup(app);
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0)
        return CheckScriptFile(argv[2], argc >= 4 ? std::max(1, std::atoi(argv[3])) : 301);
    if (argc >= 2 && std::strcmp(argv[1], "stroke") == 0)
        return StrokeOnLargePicture(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 400);
    if (argc >= 3 && std::strcmp(argv[1], "compile") == 0)
        return CompileLoop(argv[2], argc >= 4 ? std::max(1, std::atoi(argv[3])) : 101);
    std::fprintf(stderr,
                 "usage: kelvo_bench build | run SCRIPT [REGISTER] | record SCRIPT [REGISTER] | startup | check SCRIPT "
                 "[TIMES] | stroke [STEPS] | compile SCRIPT [TIMES] | copy PICTURE DRAWS | debug ...\n");
    return 2;
}
