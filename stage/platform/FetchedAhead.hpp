// FetchedAhead: the pictures a renderer was asked to fetch ahead (Renderer::prefetch),
// decoding elsewhere until they are uploaded, and when to upload them: after a
// present, at most one a frame, and none after a frame that loaded pictures to draw
// them, which has had its share of waiting.
//
//     ahead_.add(texture);                                  // prefetch()
//     ahead_.afterPresent(frame.imageLoads == 0,            // end of a frame
//                         [&](Texture& t) { return isLoaded(t); },
//                         [&](Texture& t) { return images_.isDecoded(t.getPath()); },
//                         [&](Texture& t) { load(t); });
#pragma once

#include <vector>

#include "stage/core/Ref.hpp"
#include "stage/resources/Texture.hpp"

namespace stage {

class FetchedAhead {
  public:
    void add(Texture& texture) { waiting_.emplace_back(&texture); }

    // `loaded(t)`: the renderer has it already (then it is dropped from the list);
    // `decoded(t)`: its pixels are ready; `upload(t)` makes it a texture.
    template <class Loaded, class Decoded, class Upload>
    void afterPresent(bool idle, Loaded loaded, Decoded decoded, Upload upload) {
        bool uploaded = !idle;
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            Texture& texture = **it;
            const bool done = loaded(texture);
            if (!done && (uploaded || !decoded(texture))) {
                ++it;
                continue;
            }
            if (!done) {
                upload(texture);
                uploaded = true;
            }
            it = waiting_.erase(it);
        }
    }

  private:
    std::vector<Ref<Texture>> waiting_;
};

}  // namespace stage
