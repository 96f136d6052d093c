/*
 * Packs three test pictures into one sheet image, then builds a scene whose sprites are cut from
 * it. writeSheet must have saved the file before build is given its path; both use the same
 * rectangles, so pixels are written where the sprites later read them. Sprite placement and motion
 * follow from the index alone, without randomness, so separate processes get the same scene.
 */
#include "FramePicture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "ReferenceScene.hpp"
#include "stage/actions/RepeatForever.hpp"
#include "stage/actions/RotateBy.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

namespace picture {

using namespace stage;

namespace {

// Takes over s and frees it even if the conversion fails. Null passes through, so a failed load
// can be wrapped directly and checked later.
SDL_Surface* rgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

SDL_Rect sdlRect(const Rect& r) {
    return {static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
            static_cast<int>(r.size.height)};
}

}  // namespace

std::string writeSheet(const std::string& dataDir, const std::string& sheetPath) {
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, kSheetHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* backdrop = rgba(IMG_Load((dataDir + "/ref_backdrop.png").c_str()));
    SDL_Surface* badge = rgba(IMG_Load((dataDir + "/ref_badge.png").c_str()));
    SDL_Surface* gem = rgba(IMG_Load((dataDir + "/ref_gem.png").c_str()));
    std::string error;
    if (!sheet || !backdrop || !badge || !gem) {
        error = std::string("cannot read the test pictures: ") + SDL_GetError();
    } else {
        SDL_FillRect(sheet, nullptr, 0);
        SDL_Rect to = sdlRect(kBackdrop);
        // The linear stretch needs the same 32-bit format on both surfaces, which rgba() has
        // ensured.
        SDL_SoftStretchLinear(backdrop, nullptr, sheet, &to);
        for (auto [from, at] : {std::pair{badge, kBadge}, std::pair{gem, kGem}}) {
            // Without blending, the blit copies colour and alpha as they are instead of mixing
            // them with the empty sheet. It does not scale: only the position in `to` counts.
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
            to = sdlRect(at);
            SDL_BlitSurface(from, nullptr, sheet, &to);
        }
        if (IMG_SavePNG(sheet, sheetPath.c_str()) != 0)
            error = "cannot write " + sheetPath + ": " + SDL_GetError();
    }
    for (SDL_Surface* s : {sheet, backdrop, badge, gem})
        if (s) SDL_FreeSurface(s);
    return error;
}

Scene* build(const std::string& sheetPath) {
    Scene* scene = Scene::create();
    Sprite* backdrop = Sprite::create(sheetPath, kBackdrop);
    backdrop->setPosition({kWidth / 2.0f, kHeight / 2.0f});
    scene->addChild(backdrop, 0);

    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::create(sheetPath, i % 2 ? kBadge : kGem);
        const float fi = static_cast<float>(i);
        // The remainders scatter the sprites within x 60-1339 and y 60-579: i = 14 gives 1358 %
        // 1280 + 60 = 138 and 742 % 520 + 60 = 282.
        s->setPosition({60 + static_cast<float>((i * 97) % 1280), 60 + static_cast<float>((i * 53) % 520)});
        s->setRotation(fi * 17);
        s->setScale(0.6f + 0.8f * static_cast<float>((i * 29) % 100) / 100);
        // Stays within 110-249, so it fits a byte and each sprite remains translucent.
        s->setOpacity(static_cast<std::uint8_t>(110 + (i * 37) % 140));
        // A full turn takes 2 s for the first sprite and 4.95 s for the last, with odd and even
        // ones turning opposite ways.
        s->runAction(RepeatForever::create(RotateBy::create(2.0f + 0.05f * fi, i % 2 ? 360.0f : -360.0f)));
        scene->addChild(s, 1);
    }

    Label* chinese = Label::create("恭喜过关", reference::kKaiFont, 72);
    chinese->setPosition({kWidth / 2.0f, kHeight / 2.0f + 45});
    chinese->setColor({150, 40, 20});
    scene->addChild(chinese, 2);
    Label* english = Label::create("Well done! Level complete", reference::kLatinFont, 34, {360, 100},
                                   TextHAlign::Center, TextVAlign::Center);
    english->setPosition({kWidth / 2.0f, kHeight / 2.0f - 50});
    english->setColor({30, 60, 110});
    english->setRotation(-4);
    scene->addChild(english, 2);
    const char* const more[] = {"Level 12", "Coins: 360", "Tap the stone three times"};
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::create(more[i], reference::kLatinFont, 28);
        label->setPosition({220 + 440.0f * static_cast<float>(i), 600});
        label->setColor({40, 40, 90});
        scene->addChild(label, 2);
    }
    return scene;
}

}  // namespace picture
