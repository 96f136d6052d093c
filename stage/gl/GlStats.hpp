// GlStats: what the GL renderer did in a frame and in all, counted by its batch and its
// textures as they work.
#pragma once

namespace stage {

struct GlStats {
    int drawCalls = 0;  // glDrawElements calls
    int quads = 0;
    int blendedQuads = 0;  // quads drawn with blending on
    int textRasterizations = 0;
    int imageLoads = 0;
    int skippedFrames = 0;  // unchanged frames neither drawn nor presented
    int partialFrames = 0;  // frames redrawn only where they changed
};

// The frame being drawn, the last one ended and the total since the start.
struct GlCounters {
    GlStats frame;
    GlStats last;
    GlStats total;

    void count(int GlStats::*field, int n = 1) {
        frame.*field += n;
        total.*field += n;
    }
};

}  // namespace stage
