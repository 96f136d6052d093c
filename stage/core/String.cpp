#include "stage/core/String.hpp"

#include <cstdarg>
#include <cstdio>

namespace stage {

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<std::size_t>(n));
        // vsnprintf writes the terminator too; std::string keeps room for it.
        std::vsnprintf(text.data(), text.size() + 1, format, copy);
    }
    va_end(copy);
    return create(std::move(text));
}

}  // namespace stage
