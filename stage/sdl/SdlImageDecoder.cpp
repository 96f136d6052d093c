#include "stage/sdl/SdlImageDecoder.hpp"

#include <SDL_image.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "stage/sdl/PngDecoder.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"

namespace stage {

// One file under way: its worker decodes band by band and hands each band over here;
// the game's thread takes them as they come (a renderer filling its texture) or, when
// it asks only later, finds them all waiting. Bands taken are gone: nothing but the
// bands not yet taken is ever held twice.
struct SdlImageDecoder::Stream {
    struct Band {
        int firstRow = 0;
        int rows = 0;
        std::vector<std::uint8_t> rgba;
    };

    std::mutex mutex;
    std::condition_variable changed;
    int width = 0;  // known once the worker has read the header (`sized`)
    int height = 0;
    bool sized = false;
    std::deque<Band> bands;
    bool done = false;   // the worker has finished, whatever came of it
    bool other = false;  // not PngDecoder's: SDL_image decodes it when asked
    std::string error;
    std::thread worker;

    ~Stream() {
        if (worker.joinable()) worker.join();
    }

    // On the worker: PngDecoder only, which touches no SDL state.
    void decode(const std::string& path) {
        PngDecoder::Result r;
        try {
            r = PngDecoder::decodeFileInBands(
                path,
                [this](int w, int h) {
                    const std::lock_guard<std::mutex> lock(mutex);
                    width = w;
                    height = h;
                    sized = true;
                    changed.notify_all();
                    return true;
                },
                [this](int firstRow, int rows, const std::uint8_t* rgba) {
                    Band b{firstRow, rows,
                           std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(width) *
                                                                      static_cast<std::size_t>(rows) * 4)};
                    const std::lock_guard<std::mutex> lock(mutex);
                    bands.push_back(std::move(b));
                    changed.notify_all();
                });
        } catch (const std::bad_alloc&) {
            // Nothing is thrown on to the game: the picture is a placeholder.
            r = {PngDecoder::Kind::Broken, {}, "out of memory"};
        }
        const std::lock_guard<std::mutex> lock(mutex);
        other = r.kind == PngDecoder::Kind::Other;
        error = std::move(r.error);
        done = true;
        changed.notify_all();
    }
};

namespace {

// The files under way, by path. At exit each stream's destructor waits for its worker.
std::map<std::string, std::shared_ptr<SdlImageDecoder::Stream>>& underWay() {
    static std::map<std::string, std::shared_ptr<SdlImageDecoder::Stream>> files;
    return files;
}

std::shared_ptr<SdlImageDecoder::Stream> start(const std::string& path) {
    auto stream = std::make_shared<SdlImageDecoder::Stream>();
    stream->worker = std::thread([s = stream.get(), path] { s->decode(path); });
    return stream;
}

// The stream of `path`, taken out of the files under way (a new one started when none
// was), so that a later call decodes the file afresh.
std::shared_ptr<SdlImageDecoder::Stream> take(const std::string& path) {
    auto it = underWay().find(path);
    if (it == underWay().end()) return start(path);
    std::shared_ptr<SdlImageDecoder::Stream> s = std::move(it->second);
    underWay().erase(it);
    return s;
}

}  // namespace

bool SdlImageDecoder::prefetchFile(const std::string& path) {
    if (path.empty()) return false;
    if (underWay().count(path)) return true;
    underWay().emplace(path, start(path));
    return true;
}

bool SdlImageDecoder::prefetch(const std::string& path) {
    return prefetchFile(path);
}

bool SdlImageDecoder::isDecoded(const std::string& path) const {
    auto it = underWay().find(path);
    if (it == underWay().end()) return false;
    const std::lock_guard<std::mutex> lock(it->second->mutex);
    return it->second->done;
}

bool SdlImageDecoder::decodeInBands(const std::string& path, const BeginPicture& begin,
                                    const TakeBand& band) {
    failure_.clear();
    const std::shared_ptr<Stream> s = take(path);
    std::unique_lock<std::mutex> lock(s->mutex);
    s->changed.wait(lock, [&] { return s->sized || s->done; });
    if (s->sized) {
        lock.unlock();
        const bool room = begin(s->width, s->height);
        lock.lock();
        if (!room) {
            failure_ = "no room for the picture";
            return false;
        }
        // Each band as it comes; uploaded while the worker inflates the next.
        for (;;) {
            s->changed.wait(lock, [&] { return !s->bands.empty() || s->done; });
            if (s->bands.empty()) break;
            Stream::Band b = std::move(s->bands.front());
            s->bands.pop_front();
            lock.unlock();
            band(b.firstRow, b.rows, b.rgba.data());
            lock.lock();
        }
    }
    if (!s->other) {
        failure_ = s->error;
        return s->error.empty() && s->sized;
    }
    lock.unlock();
    // Not PngDecoder's kind of file: SDL_image's picture, whole, on this thread.
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        failure_ = IMG_GetError();
        return false;
    }
    std::optional<PixelImage> image = sdlSurfacePixels(surface);
    SDL_FreeSurface(surface);
    if (!image || image->empty()) {
        failure_ = "its pixels cannot be converted";
        return false;
    }
    if (!begin(image->width, image->height)) {
        failure_ = "no room for the picture";
        return false;
    }
    band(0, image->height, image->rgba.data());
    return true;
}

std::optional<PixelImage> SdlImageDecoder::decode(const std::string& path) {
    PixelImage image;
    const bool decoded = decodeInBands(
        path,
        [&](int width, int height) {
            image.width = width;
            image.height = height;
            image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
            return true;
        },
        [&](int firstRow, int rows, const std::uint8_t* rgba) {
            const std::size_t row = static_cast<std::size_t>(image.width) * 4;
            std::memcpy(image.rgba.data() + static_cast<std::size_t>(firstRow) * row, rgba,
                        static_cast<std::size_t>(rows) * row);
        });
    if (!decoded) return std::nullopt;
    return image;
}

}  // namespace stage
