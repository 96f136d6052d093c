// Fuzz target: the image header reader (the size of a PNG or JPEG from its first
// bytes, which the texture cache asks before anything is decoded). The input is the
// file; any input must give a size or nothing, never a crash or an endless walk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stage/resources/ImageInfo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A file in memory, read through its name as the cache reads a real one.
    static const int fd = ::memfd_create("image", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    const auto found = stage::readImageSize(path);
    if (found && (found->width < 0 || found->height < 0)) std::abort();
    return 0;
}
