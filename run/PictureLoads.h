// The pictures that a run loaded ("shape", "fig"), each kept with the place where it was loaded, so
// that a replay loads exactly what the run loaded then, whatever became of the files since. Loads
// of one name that gave the same picture share its pixels; a load that failed keeps its error.
#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>

#include "graphics/Bitmap.h"
#include "run/RunPlace.h"

class PictureLoads {
public:
    // What the load at `place` gave, when one is kept there; else the file, read now and kept.
    // Throws what the load threw, leaving `into` as it was.
    void Load(RunPlace place, const std::string& name, Bitmap& into);
    // Forgets the loads before `place`: no replay starts before it any more.
    void DropBefore(RunPlace place);
    void Clear();
    // The bytes kept, each picture counted once however many loads share it.
    std::size_t Bytes() const { return bytes_; }

private:
    struct Kept {
        RunPlace place;
        std::shared_ptr<const Bitmap> picture;  // null when the load failed
        std::exception_ptr error;
    };
    std::shared_ptr<const Bitmap> Shared(const std::string& name, Bitmap&& loaded);

    std::deque<Kept> kept_;  // in the order of their places
    // The latest picture of each name, while a kept load still holds it.
    std::unordered_map<std::string, std::weak_ptr<const Bitmap>> latest_;
    std::size_t bytes_ = 0;
};
