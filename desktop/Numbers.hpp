// Strict number parsing for command lines and scripts: the whole text must be the
// number ("12", "-3.5"); anything else (empty, "12px", "nan") is no number.
#pragma once

#include <optional>
#include <string>

namespace knotwork {

[[nodiscard]] std::optional<long long> parseInteger(const std::string& text);
[[nodiscard]] std::optional<double> parseNumber(const std::string& text);

}  // namespace knotwork
