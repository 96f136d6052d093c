// The screens for a person to look at, from the same headless browser as the checks:
// the title, the map, level 1, its guide and its pause board, in English and in
// Chinese; the title on a phone (844 x 390, touch) held on its side and upright; and
// level 1's frame cost and frame rate.
import path from "node:path";

export async function shots({ openGame, tap, sleep, work }) {
  const figures = {};
  const dir = path.join(work, "shots");
  const shot = (game, name) => game.page.screenshot({ path: path.join(dir, name + ".png") });
  await import("node:fs").then((fs) => fs.mkdirSync(dir, { recursive: true }));
  for (const lang of ["en", "zh"]) {
    const title = await openGame(`?lang=${lang}`, { watch: false });
    await sleep(1500);
    await shot(title, `${lang}-title`);
    await tap(title, 671, 124);  // play
    await sleep(1500);
    await shot(title, `${lang}-map`);
    await title.context.close();

    const level = await openGame(`?level=1&lang=${lang}`, { watch: false });
    await sleep(800);
    await shot(level, `${lang}-level01-guide`);
    await tap(level, 390, 70);  // the guide's back button
    await sleep(800);
    await shot(level, `${lang}-level01`);
    if (lang === "en") {
      await sleep(2000);
      figures.level1FrameMs = await level.page.evaluate("Module._knotwork_frame_ms()");
      // The same frames, each waited for until SwiftShader has drawn it.
      await level.page.evaluate("Module._knotwork_finish_frames(1)");
      await sleep(2000);
      figures.level1FrameFinishedMs = await level.page.evaluate("Module._knotwork_frame_ms()");
      await level.page.evaluate("Module._knotwork_finish_frames(0)");
      figures.level1FrameIntervalMs = await level.page.evaluate(() => new Promise((done) => {
        const times = [];
        const step = (t) => {
          times.push(t);
          if (times.length < 121) requestAnimationFrame(step);
          else done((times[times.length - 1] - times[0]) / (times.length - 1));
        };
        requestAnimationFrame(step);
      }));
    }
    await tap(level, 1029, 515);  // the pause button
    await sleep(600);
    await shot(level, `${lang}-level01-pause`);
    await level.context.close();
  }
  const phone = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
  const side = await openGame("?lang=en", { watch: false, viewport: phone });
  await sleep(1500);
  await shot(side, "phone-landscape");
  await side.page.setViewport({ ...phone, width: 390, height: 844 });
  await sleep(800);
  await shot(side, "phone-upright");
  await side.context.close();
  return figures;
}
