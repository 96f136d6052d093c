#include "stage/sdl/SdlImageDecoder.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "stage/resources/FileSystem.hpp"
#include "stage/sdl/PngDecoder.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"

namespace stage {

// One file under way. Its worker decodes band by band into one picture; the game's
// thread takes the rows as they come (a renderer filling its texture, in as few
// uploads as the worker allows: all at once when it asks only later, as after a
// fetch ahead) and gives back the memory of the rows it has taken, so that a picture
// filled as it decodes is never held whole beside its texture.
struct SdlImageDecoder::Stream {
    std::mutex mutex;
    std::condition_variable changed;
    int width = 0;  // known once the worker has read the header (`sized`)
    int height = 0;
    bool sized = false;
    std::unique_ptr<std::uint8_t[]> rgba;  // width x height, top row first
    int rowsReady = 0;                     // decoded, from the top
    // Once a taker has come for the picture: the rows it has handed on. The worker
    // keeps no more than kAheadBytes of rows beyond them, so that a picture filled as
    // it decodes is never held whole beside its texture.
    static constexpr std::size_t kAheadBytes = std::size_t{2} << 20;
    bool taking = false;
    int rowsTaken = 0;
    bool done = false;   // the worker has finished, whatever came of it
    bool other = false;  // not PngDecoder's: SDL_image decodes it when asked
    std::string error;
    std::thread worker;

    ~Stream() {
        if (worker.joinable()) worker.join();
    }

    [[nodiscard]] std::size_t rowBytes() const { return static_cast<std::size_t>(width) * 4; }

    // On the worker: PngDecoder only, which touches no SDL state.
    void decode(const std::string& path) {
        PngDecoder::Result r;
        try {
            r = PngDecoder::decodeFileInBands(
                path,
                [this](int w, int h) {
                    // Not zeroed: every row is written before it is read.
                    std::unique_ptr<std::uint8_t[]> picture(
                        new std::uint8_t[static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4]);
                    const std::lock_guard<std::mutex> lock(mutex);
                    width = w;
                    height = h;
                    rgba = std::move(picture);
                    sized = true;
                    changed.notify_all();
                    return true;
                },
                [this](int firstRow, int rows, const std::uint8_t* band) {
                    // Rows below rowsReady are the taker's; these are not yet.
                    std::memcpy(rgba.get() + static_cast<std::size_t>(firstRow) * rowBytes(), band,
                                static_cast<std::size_t>(rows) * rowBytes());
                    std::unique_lock<std::mutex> lock(mutex);
                    rowsReady = firstRow + rows;
                    changed.notify_all();
                    changed.wait(lock, [this] {
                        return !taking ||
                               static_cast<std::size_t>(rowsReady - rowsTaken) * rowBytes() <= kAheadBytes;
                    });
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

// At most this much of a picture is handed on at a time, its pages given back before
// the next: a picture decoded ahead meets its texture a piece at a time, not whole.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// Gives the whole pages of picture[released, taken) back to the system (the rows the
// taker has uploaded), a megabyte or more at a time; returns how far it got. The
// worker writes only below `taken`, and nobody reads the rows above again.
std::size_t releaseTaken(std::uint8_t* picture, std::size_t released, std::size_t taken) {
#if defined(__linux__) && defined(MADV_DONTNEED)
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(picture);
    const std::uintptr_t from = (at + released + page - 1) / page * page;
    const std::uintptr_t to = (at + taken) / page * page;
    if (to <= from || to - from < kPieceBytes / 2) return released;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    return to - at;
#else
    (void)picture;
    (void)taken;
    return released;
#endif
}

// The files under way, by path. At exit each stream's destructor waits for its worker.
std::map<std::string, std::shared_ptr<SdlImageDecoder::Stream>>& underWay() {
    static std::map<std::string, std::shared_ptr<SdlImageDecoder::Stream>> files;
    return files;
}

std::shared_ptr<SdlImageDecoder::Stream> start(const std::string& path) {
    auto stream = std::make_shared<SdlImageDecoder::Stream>();
#ifdef __EMSCRIPTEN__
    // A page has no threads: the file decodes here, whole, when it is wanted.
    stream->decode(path);
#else
    stream->worker = std::thread([s = stream.get(), path] { s->decode(path); });
#endif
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
#ifdef __EMSCRIPTEN__
    // Nothing decodes ahead without a worker; the picture decodes when it is drawn.
    return false;
#endif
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
        // What is decoded, as it comes, a piece at a time: uploaded while the worker
        // inflates the next, which waits when it is too far ahead.
        s->taking = true;
        int taken = 0;
        std::size_t released = 0;  // bytes from the top given back
        const std::size_t row = s->rowBytes();
        const int pieceRows =
            static_cast<int>(std::max<std::size_t>(1, kPieceBytes / std::max<std::size_t>(row, 1)));
        for (;;) {
            s->changed.wait(lock, [&] { return s->rowsReady > taken || s->done; });
            const int ready = std::min(s->rowsReady, taken + pieceRows);
            if (ready <= taken) break;
            lock.unlock();
            band(taken, ready - taken, s->rgba.get() + static_cast<std::size_t>(taken) * row);
            taken = ready;
            if (ready < s->height)
                released = releaseTaken(s->rgba.get(), released, static_cast<std::size_t>(ready) * row);
            lock.lock();
            s->rowsTaken = taken;
            s->changed.notify_all();
        }
    }
    if (!s->other) {
        failure_ = s->error;
        return s->error.empty() && s->sized;
    }
    lock.unlock();
    // Not PngDecoder's kind of file: SDL_image's picture, whole, on this thread, when
    // it is a plain file within the images' bound.
    if (!FileSystem::plainFileSize(path, FileLimits::kImage, &failure_)) return false;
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
