// One director step of a busy scene: 300 sprites, each running forever a sequence
// of a move, a scale and a delay. Reports the time per step and the heap
// allocations per step once the scene is running (the target is none).
//
//     build/release/bench/stage_bench --benchmark_filter=DirectorStep
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "stage/actions/DelayTime.hpp"
#include "stage/actions/MoveBy.hpp"
#include "stage/actions/RepeatForever.hpp"
#include "stage/actions/ScaleTo.hpp"
#include "stage/actions/Sequence.hpp"
#include "stage/platform/RecordingRenderer.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

namespace {
// Counts from process start and is never reset, so readers take differences; atomic because any
// thread may allocate.
std::atomic<long> g_allocations{0};
}

// Replaces the global operator for the whole executable. A zero size asks malloc for 1 byte, since
// malloc(0) may return null and would look like exhausted memory.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Draws nothing: the step's own cost is what is measured.
class NullRenderer final : public stage::Renderer {
  public:
    void beginFrame(stage::Size) override {}
    void endFrame() override {}
    void drawTexture(stage::Texture&, const stage::Rect&, const stage::Quad&, stage::Color4B, bool,
                     bool) override {
        // Textured and solid quads share this count; text is left out of it.
        ++quads;
    }
    void drawSolid(const stage::Quad&, stage::Color4B) override { ++quads; }
    void drawText(const stage::TextRun&, const stage::Quad&, stage::Color4B) override {}
    bool beginTarget(stage::RenderTexture&) override { return false; }
    void endTarget(stage::RenderTexture&) override {}
    bool saveTarget(stage::RenderTexture&, const std::string&) override { return false; }
    long quads = 0;
};

void buildScene(int sprites) {
    using namespace stage;
    Director& d = Director::shared();
    d.setFrameSize({1340, 640});
    Scene* scene = Scene::create();
    Texture* texture = Texture::create("bench.png", "", {256, 256}, false);
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, {0, 0, 64, 64}));
        // The strides scatter the sprites yet repeat exactly in every run: x stays in 20..1319 and
        // y in 20..619, inside the frame. Sprite 36 gets x = 20 + 1332 % 1300 = 52.
        s->setPosition({static_cast<float>(20 + (i * 37) % 1300), static_cast<float>(20 + (i * 53) % 600)});
        // Moves last 0.5 to 1.1 s, so with 0.4 s of scaling and 0.2 s of waiting a sequence takes
        // 1.1 to 1.7 s and the restarts spread over different frames.
        auto* move = MoveBy::create(0.5f + static_cast<float>(i % 7) * 0.1f, {30, 10});
        auto* scale = ScaleTo::create(0.4f, 1.0f + static_cast<float>(i % 3) * 0.1f);
        auto* wait = DelayTime::create(0.2f);
        s->runAction(RepeatForever::create(Sequence::create(move, scale, wait)));
        scene->addChild(s, i % 5);
    }
    d.runWithScene(scene);
    d.step(1.0f / 60);
}

void BM_DirectorStep(benchmark::State& state) {
    NullRenderer renderer;
    stage::Director::shared().setRenderer(&renderer);
    buildScene(static_cast<int>(state.range(0)));
    stage::Director& d = stage::Director::shared();
    // With the step in buildScene this makes about 2.02 s, longer than the longest sequence (1.7
    // s), so every sprite has restarted its sequence before counting begins.
    for (int i = 0; i < 120; ++i) d.step(1.0f / 60);  // warm up: every buffer at its size
    const long before = g_allocations.load();
    long steps = 0;
    for (auto _ : state) {
        d.step(1.0f / 60);
        ++steps;
    }
    // Read before the counters are filled, as inserting into that map allocates too.
    const long allocations = g_allocations.load() - before;
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(steps ? steps : 1);
    // The renderer has counted since the first step, so the divisor adds the untimed ones: 1 in
    // buildScene and 120 of warm-up. Change 121 along with either.
    state.counters["quads_per_step"] = static_cast<double>(renderer.quads) / static_cast<double>(steps + 121);
    // The director holds the address of the local renderer, so it is purged before that goes out
    // of scope.
    stage::Director::purge();
}
BENCHMARK(BM_DirectorStep)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
