// readImageSize(): the pixel size of a PNG or JPEG file, read from its header only.
#pragma once

#include <optional>
#include <string>

#include "stage/math/Size.hpp"

namespace stage {

// nullopt when the file is missing or is not a PNG or JPEG it can read.
std::optional<Size> readImageSize(const std::string& path);

}  // namespace stage
