// ResourceSearch: where the game's resources are, wherever the program was put.
//
//     ResourceSearch::Where where = ResourceSearch::fromEnvironment(options.resourceDir);
//     ResourceSearch::Found found = ResourceSearch::find(where, {"game_resoure.plist"});
//     if (!found.ok()) fail(found.message());
//
// Folders are tried in this order, and the first one that holds every required file
// (each a regular, readable file) is taken:
//   1. the folder named by --resources, else the one in $KNOTWORK_RESOURCES; when
//      either is given it is the only one tried, so a wrong name is reported and
//      never quietly replaced by another copy;
//   2. `resources/` next to the program (the build tree);
//   3. `../share/knotwork` from the program's own folder (an installed prefix,
//      wherever it was unpacked);
//   4. `knotwork/` in each folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share;
//      relative entries are ignored, as the base directory rules say).
// Nothing here is compiled in: a moved or copied program finds what is around it.
#pragma once

#include <string>
#include <vector>

namespace knotwork {

class ResourceSearch {
  public:
    struct Where {
        std::string named;        // --resources or $KNOTWORK_RESOURCES; empty when neither
        std::string namedBy;      // "--resources" or "KNOTWORK_RESOURCES", for the message
        std::string program;      // the program's own path (/proc/self/exe); empty if unknown
        std::string xdgDataDirs;  // $XDG_DATA_DIRS as it is (empty: unset)
    };

    struct Tried {
        std::string folder;
        std::string why;  // what was wrong with it
    };

    struct Found {
        std::string root;  // empty when nothing fits
        std::vector<Tried> tried;

        [[nodiscard]] bool ok() const { return !root.empty(); }
        // One paragraph for the terminal: what is missing and every folder tried.
        [[nodiscard]] std::string message() const;
    };

    // The process's view: `option` is the --resources value (may be empty).
    [[nodiscard]] static Where fromEnvironment(const std::string& option);
    // The folders to try, in order, for `where`.
    [[nodiscard]] static std::vector<std::string> candidates(const Where& where);
    [[nodiscard]] static Found find(const Where& where, const std::vector<std::string>& required);
    // Why `folder` does not hold the resources (empty when it does).
    [[nodiscard]] static std::string problemWith(const std::string& folder,
                                                 const std::vector<std::string>& required);
};

}  // namespace knotwork
