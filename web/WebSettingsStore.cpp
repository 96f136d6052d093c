#include "web/WebSettingsStore.hpp"

#include "web/WebPage.hpp"

namespace knotwork::web {

bool WebSettingsStore::flush() {
    const bool saved = FileSettingsStore::flush();
    // The page writes only what changed since its last write, so a flush that had
    // nothing to save costs a look at the folder.
    if (saved) page::storeSaves();
    return saved;
}

}  // namespace knotwork::web
