// TrueTypeMetrics: FontMetrics read from TrueType / OpenType font files (also face 0
// of a .ttc collection): advance widths from 'hmtx' through 'cmap', line height from
// 'hhea'. Parsed fonts are kept per path.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "stage/FontMetrics.hpp"

namespace stage {

class TrueTypeMetrics : public FontMetrics {
public:
    TrueTypeMetrics();
    ~TrueTypeMetrics() override;
    [[nodiscard]] Size measure(const std::string& utf8, const std::string& fontPath, float size) override;

private:
    struct Font;
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace stage
