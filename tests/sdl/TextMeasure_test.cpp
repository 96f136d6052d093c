// Where SDL_ttf draws the text, layout measures with it (SdlTextMetrics). A fitted
// line is not wrapped again and a boxed one clips, so the measure must be what is
// drawn, on every line the game shows, in both languages, at the sizes its screens
// set them (the headless metrics sum the face's advances, without the hinting and
// kerning SDL_ttf applies: up to 5 px apart on these lines).
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "stage/core/PlistValue.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/resources/PlistFile.hpp"
#include "stage/resources/TrueTypeMetrics.hpp"
#include "stage/scene/TextLayout.hpp"
#include "stage/scene/TextRun.hpp"
#include "stage/sdl/SdlFontCache.hpp"
#include "stage/sdl/SdlTextMetrics.hpp"

namespace {

struct Table {
    const char* file;
    const char* font;  // the game's face for the language
};

std::vector<std::string> linesOf(const char* table) {
    std::vector<std::string> out;
    const stage::PlistValue texts = stage::readPlistFile(table);
    for (const auto& section : texts.asDict())
        for (const auto& entry : section.second.asDict()) {
            std::istringstream in(entry.second.asString());
            for (std::string line; std::getline(in, line);)
                if (!line.empty()) out.push_back(line);
        }
    return out;
}

TEST(TextMeasure, EveryLineOfBothTablesMeasuresAsWideAsSdlTtfDrawsIt) {
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    stage::SdlTextMetrics ours;
    stage::SdlFontCache drawer;
    int lines = 0;
    for (const Table& table : {Table{"english_Language.plist", "arialroundedbold.ttf"},
                               Table{"zh_Language.plist", "fzktjt.ttf"}}) {
        const std::vector<std::string> texts = linesOf(table.file);
        ASSERT_FALSE(texts.empty()) << table.file;
        for (const std::string& text : texts) {
            // The face and text a label picks (Label::relayout).
            std::string path = stage::FontLibrary::shared().resolve(table.font);
            std::string shown = text;
            const std::string latin = stage::FontLibrary::shared().resolveLatinFace(table.font);
            if (!latin.empty() && !stage::TextLayout::needsCjkFace(text)) {
                path = latin;
                shown = stage::TextLayout::latinPunctuation(text);
            }
            path = stage::FontLibrary::shared().faceCovering(path, shown, ours);
            for (const int size : {24, 28}) {
                // Drawn as the renderers draw a label's run.
                stage::TextRun run;
                run.text = shown;
                run.fontPath = path;
                run.fontSize = static_cast<float>(size);
                SDL_Surface* drawn = drawer.render(run, size, 0);
                ASSERT_NE(drawn, nullptr) << shown;
                const int w = drawn->w;
                SDL_FreeSurface(drawn);
                const float measured = ours.measure(shown, path, static_cast<float>(size)).width;
                EXPECT_LE(std::fabs(measured - static_cast<float>(w)), 1.0f)
                    << table.file << " at " << size << ": \"" << shown << "\": ours " << measured
                    << ", SDL_ttf " << w;
                ++lines;
            }
        }
    }
    EXPECT_GT(lines, 0);
}

}  // namespace
