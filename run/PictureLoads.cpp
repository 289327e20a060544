// Keeping and giving back the pictures that a run loaded.
#include "run/PictureLoads.h"

#include <algorithm>
#include <utility>

#include "graphics/PictureSource.h"

namespace {
// A picture's pixels, with the bitmap and the shared pointer's own block beside them.
std::size_t PictureBytes(const Bitmap& b) { return sizeof(Bitmap) + 16 + b.Pixels.capacity() * sizeof(uint32_t); }

void Give(const Bitmap& picture, Bitmap& into) {
    into.Width = picture.Width;
    into.Height = picture.Height;
    into.Pixels.assign(picture.Pixels.begin(), picture.Pixels.end());
    if (picture.Pixels.empty()) into.Pixels.shrink_to_fit();  // as an empty file clears it
}
}  // namespace

void PictureLoads::Load(RunPlace place, const std::string& name, Bitmap& into) {
    auto at = std::lower_bound(kept_.begin(), kept_.end(), place,
                               [](const Kept& k, const RunPlace& p) { return k.place < p; });
    if (at == kept_.end() || at->place != place) {
        Kept load{place, nullptr, nullptr};
        try {
            Bitmap loaded;
            ReadPictureFile(name, loaded);
            load.picture = Shared(name, std::move(loaded));
        } catch (...) {
            load.error = std::current_exception();
        }
        bytes_ += sizeof(Kept);
        at = kept_.insert(at, std::move(load));
    }
    if (at->error) std::rethrow_exception(at->error);
    Give(*at->picture, into);
}

// The picture that the last load of `name` gave when `loaded` is alike, else `loaded` kept anew.
std::shared_ptr<const Bitmap> PictureLoads::Shared(const std::string& name, Bitmap&& loaded) {
    std::weak_ptr<const Bitmap>& latest = latest_[name];
    if (auto before = latest.lock();
        before && before->Width == loaded.Width && before->Height == loaded.Height && before->Pixels == loaded.Pixels)
        return before;
    auto picture = std::make_shared<const Bitmap>(std::move(loaded));
    bytes_ += PictureBytes(*picture);
    latest = picture;
    return picture;
}

void PictureLoads::DropBefore(RunPlace place) {
    while (!kept_.empty() && kept_.front().place < place) {
        const Kept& k = kept_.front();
        if (k.picture && k.picture.use_count() == 1) bytes_ -= PictureBytes(*k.picture);
        bytes_ -= sizeof(Kept);
        kept_.pop_front();
    }
}

void PictureLoads::Clear() {
    kept_.clear();
    latest_.clear();
    bytes_ = 0;
}
