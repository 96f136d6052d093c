// FontMetrics: the size a line of text takes in a font file, in design units.
// The default (TrueTypeMetrics) reads the real font file, so label sizes are the
// same headless and on screen.
#pragma once

#include <string>

#include "stage/math/Size.hpp"

namespace stage {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Width of the widest line and the height of all lines ('\n' breaks lines).
    [[nodiscard]] virtual Size measure(const std::string& utf8, const std::string& fontPath, float size) = 0;
};

}  // namespace stage
