// PageQuery: the words of the page's address after '?', for players and tests:
//
//     index.html?lang=zh&level=15&trace=1
//
// - lang=en|zh: the game's language (else the browser's own);
// - level=N: straight into level N, as the desktop's --level (1 to the last level);
// - trace=1: every trace event, one JSON object a line, on the console.
// Unknown words are ignored; a known word with a value it cannot take is named in
// `problems`, so the page can say why it was not followed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace knotwork::web {

struct PageQuery {
    std::string language;  // "en", "zh", or empty for the browser's
    std::optional<int> level;
    bool trace = false;
    std::vector<std::string> problems;
};

// `query` as location.search gives it (with or without the '?'); `lastLevel` is the
// highest level number there is.
[[nodiscard]] PageQuery parsePageQuery(const std::string& query, int lastLevel);

}  // namespace knotwork::web
