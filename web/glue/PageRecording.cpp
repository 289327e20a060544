// The recording's frames: timed by the page's clock of uncovered screen time, diffed and timed by
// GifFrames, and each kept one handed whole to the page's GIF encoder with its delay.
#include "web/glue/PageRecording.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <vector>

#include "media/GifFrames.h"
#include "web/glue/GivenNumbers.h"
#include "web/glue/PageHost.h"

namespace {
// clang-format off
// Milliseconds of the recording during which the screen was uncovered; negative while the editor
// covers it, when nothing it paints is seen.
EM_JS(double, ScreenTime, (), { return Module.kelvoPage.screenTime(); });
// A kept frame, the whole screen, shown for `delay` hundredths of a second.
EM_JS(void, HandFrame, (const uint32_t* rgba, int w, int h, int delay), {
    Module.kelvoPage.recordedFrame(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h, delay);
});
// clang-format on

struct Recording {
    FrameBursts bursts;
    // The page's encoder lays each frame whole over the last, so the changed rectangle is not needed.
    KeptFrames kept{[this](std::unique_ptr<Bitmap> picture, Area, int delay) {
        CanvasBytes(*picture, rgba);
        HandFrame(rgba.data(), picture->Width, picture->Height, delay);
    }};
    std::vector<uint32_t> rgba;
};
std::optional<Recording> recording;
}  // namespace

void RecordShown(const Bitmap& screen) {
    if (!recording) return;
    const double ms = ScreenTime();
    if (ms < 0) return;
    recording->kept.Take(
        recording->bursts.Show(screen, static_cast<int64_t>(ms), [] { return std::make_unique<Bitmap>(); }));
}

extern "C" {

// From now on, the frames shown are recorded.
EMSCRIPTEN_KEEPALIVE void KelvoRecordStart() { recording.emplace(); }

// The recording ends at `ms` of its clock: the last frames reach the page. Returns the number of
// frames kept (0: nothing was shown).
EMSCRIPTEN_KEEPALIVE int KelvoRecordFinish(double ms) {
    if (!recording) return 0;
    recording->kept.Take(recording->bursts.Last());
    recording->kept.End(recording->bursts.EndAt(GivenCount(ms)));
    const int frames = recording->kept.Count();
    recording.reset();
    return frames;
}
}
