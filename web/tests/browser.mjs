// The browser game in headless Chromium, as a player meets it: the page served on
// 127.0.0.1, fingers through the DevTools protocol's touch events, the motion sensor
// through dispatched devicemotion events, and what the game did read from its trace
// (the page's trace=1: one JSON object a console line).
//
//     node browser.mjs PAGE_DIR WORK_DIR [--shots]
//
// --shots also writes the screens of both languages and a phone's two orientations.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

// puppeteer-core lives in a cache outside the tree (run.sh installs it there).
const require = createRequire(path.join(process.env.KNOTWORK_NPM_PREFIX || ".", "package.json"));
const puppeteer = require("puppeteer-core");

const [pageDir, work] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const wantShots = process.argv.includes("--shots");
const WIDTH = 1340, HEIGHT = 640;  // the desktop's window: script places are in it
const G = 9.81;

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".css": "text/css", ".svg": "image/svg+xml" };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
  const file = path.join(pageDir, path.normalize(name));
  if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const origin = `http://127.0.0.1:${server.address().port}/`;

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: "new",
  args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required", "--enable-unsafe-swiftshader",
    "--use-angle=swiftshader", "--mute-audio"],
});

const failures = [];
const complaints = [];  // console errors and warnings, failed requests, page errors, from every page
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// A page of the game in its own browser context (its own saves), traced.
async function openGame(query, { context, viewport = { width: WIDTH, height: HEIGHT }, watch = true } = {}) {
  context = context || (await browser.createBrowserContext());
  const page = await context.newPage();
  await page.setViewport(viewport);
  const game = { page, context, trace: [], log: [] };
  page.on("console", (m) => {
    const text = m.text();
    game.log.push(text);
    if (text.startsWith('{"t":')) game.trace.push(JSON.parse(text));
    if (watch && (m.type() === "error" || m.type() === "warn" || m.type() === "warning"))
      complaints.push(`${m.type()}: ${text} (${query})`);
  });
  page.on("pageerror", (e) => complaints.push(`page error: ${e.message} (${query})`));
  page.on("requestfailed", (r) => complaints.push(`request failed: ${r.url()} (${query})`));
  page.on("response", (r) => { if (r.status() >= 400) complaints.push(`HTTP ${r.status()}: ${r.url()} (${query})`); });
  game.cdp = await page.createCDPSession();
  await page.goto(origin + query);
  await page.waitForFunction("window.knotworkFirstFrameAt", { timeout: 60000 });
  game.firstFrameMs = await page.evaluate("window.knotworkFirstFrameAt");
  return game;
}

async function waitForTrace(game, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const found = game.trace.find(test);
    if (found) return found;
    if (Date.now() > end) throw new Error(`no ${what} within ${timeoutMs / 1000} s; the trace ended with ` +
      JSON.stringify(game.trace.slice(-6)));
    await sleep(50);
  }
}

// Design points (y up, as the walkthrough scripts give them) to page points.
const at = (x, y) => ({ x, y: HEIGHT - y });
async function touch(game, type, points) {
  await game.cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })) });
}
async function tap(game, x, y) {
  await touch(game, "touchStart", [{ ...at(x, y), id: 1 }]);
  await sleep(60);
  await touch(game, "touchEnd", []);
}

// Readings of the motion sensor, one every 16 ms, as the browser fires them.
async function motion(game, readings) {
  await game.page.evaluate(async (list) => {
    for (const [x, y, z] of list) {
      window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
        accelerationIncludingGravity: { x, y, z }, acceleration: { x: 0, y: 0, z: 0 },
        rotationRate: { alpha: 0, beta: 0, gamma: 0 }, interval: 16 }));
      await new Promise((ok) => setTimeout(ok, 16));
    }
  }, readings);
}
const hold = (reading, seconds) => Array.from({ length: Math.round(seconds * 60) }, () => reading);

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures.push(name);
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
function expect(condition, message) { if (!condition) throw new Error(message); }

// The share of pixels that differ by more than a few percent in colour.
function differingShare(a, b, diff) {
  let out = "";
  try {
    out = execFileSync("compare", ["-metric", "AE", "-fuzz", "6%", a, b, diff], { stdio: ["ignore", "pipe", "pipe"] });
  } catch (e) {
    out = e.stderr;  // compare exits 1 when the pictures differ, with the count on stderr
  }
  return Number(String(out).trim().split(/\s/)[0]) / (WIDTH * HEIGHT);
}

const figures = {};
let level1Score = null;
let savesContext = null;

await check("the title's picture is the desktop's", async () => {
  const game = await openGame("?lang=en&trace=1");
  figures.firstFrameMs = game.firstFrameMs;
  await sleep(1000);
  const shot = path.join(work, "title.png");
  await game.page.screenshot({ path: shot });
  const share = differingShare(shot, path.join(work, "desktop", "title.png"), path.join(work, "title-diff.png"));
  figures.titleDifference = share;
  // The clouds drift and the car's smoke puffs: a few of the pixels move between the two.
  expect(share < 0.03, `${(share * 100).toFixed(2)}% of the pixels differ from the desktop's (see title-diff.png)`);
  await game.context.close();
});

await check("level 1 is won with two fingers", async () => {
  const game = await openGame("?level=1&lang=en&trace=1");
  savesContext = game.context;
  await waitForTrace(game, "level 1", (e) => e.ev === "scene", 5000);
  await sleep(500);
  await tap(game, 390, 70);  // the guide's back button
  await sleep(600);
  // One finger lifts the stone and holds it while the other taps the car.
  await touch(game, "touchStart", [{ ...at(739, 208), id: 1 }]);
  for (let i = 1; i <= 8; i++) {
    await touch(game, "touchMove", [{ ...at(739, 208 + i * 10), id: 1 }]);
    await sleep(30);
  }
  await touch(game, "touchStart", [{ ...at(739, 288), id: 1 }, { ...at(354, 197), id: 2 }]);
  await sleep(60);
  await touch(game, "touchEnd", [{ ...at(739, 288), id: 1 }]);
  await sleep(100);
  await touch(game, "touchEnd", []);
  const won = await waitForTrace(game, "win", (e) => e.ev === "win", 15000);
  expect(won.level === 1, `the win was level ${won.level}'s`);
  // The first touch started the sound: the game's mixer is being played.
  const played = await game.page.evaluate("window.knotworkPage.soundFrames");
  expect(played > 44100, `only ${played} frames of sound were played since the first touch`);
  await waitForTrace(game, "the success board", (e) => e.ev === "dialog", 5000);
  await sleep(1000);
  const scores = game.trace.filter((e) => e.ev === "score");
  expect(scores.length > 0, "no coins came with the win");
  level1Score = scores[scores.length - 1].value;
  await game.page.screenshot({ path: path.join(work, "level01-won.png") });
  await game.page.close();
});

await check("the coins of a win are there after a reload", async () => {
  expect(savesContext && level1Score !== null, "level 1 was not won");
  const game = await openGame("?lang=en&trace=1", { context: savesContext });
  const saved = await game.page.evaluate(() => FS.readFile("/save/settings.ini", { encoding: "utf8" }));
  expect(saved.includes(`=${level1Score}\n`), `the save read back holds no ${level1Score} coins:\n${saved}`);
  await game.page.reload();
  await game.page.waitForFunction("window.knotworkFirstFrameAt", { timeout: 60000 });
  const again = await game.page.evaluate(() => FS.readFile("/save/settings.ini", { encoding: "utf8" }));
  expect(again.includes(`=${level1Score}\n`), "a second reload lost the coins");
  await game.page.screenshot({ path: path.join(work, "title-after-win.png") });
  await game.page.close();
});

await check("a second tab says the game is open elsewhere, then plays when it closes", async () => {
  const context = await browser.createBrowserContext();
  const first = await openGame("?lang=en", { context });
  const second = await context.newPage();
  await second.setViewport({ width: WIDTH, height: HEIGHT });
  await second.goto(origin + "?lang=en");
  await second.waitForFunction(() => document.getElementById("notice").dataset.why === "elsewhere" &&
    !document.getElementById("notice").classList.contains("hidden"), { timeout: 10000 });
  const started = await second.evaluate(() => typeof window.knotworkFirstFrameAt !== "undefined");
  expect(!started, "the second tab started the game too");
  // Once the first lets go, the second plays: a reload is the same race.
  await first.page.close();
  await second.waitForFunction("window.knotworkFirstFrameAt", { timeout: 60000 });
  const card = await second.evaluate(() => document.getElementById("notice").classList.contains("hidden"));
  expect(card, "the open-elsewhere card stayed over the game");
  await second.close();
  await context.close();
});

// The sensor levels, played as their walkthroughs do: readings while the level runs,
// then, the stone gone, a tap on the car.
const shake = Array.from({ length: 30 }, (_, i) => [(i % 2 ? -2 : 2) * G, 0, G]);
for (const { level, how, settle, readings, then } of [
  // Tilted right (the right edge lowered: the sensor's reaction points left), then flat.
  { level: 15, how: "tilting", settle: 400, readings: [...hold([-G, 0, 0], 0.3), ...hold([0, 0, G], 0.6)], then: 4500 },
  { level: 23, how: "shaking", settle: 500, readings: [...shake, ...hold([0, 0, G], 0.3)], then: 5000 },
]) {
  await check(`level ${level} is won by ${how} the phone`, async () => {
    const game = await openGame(`?level=${level}&lang=en&trace=1`);
    await sleep(settle);
    await motion(game, readings);
    await sleep(then);
    await tap(game, 354, 197);  // the car
    const end = await waitForTrace(game, "the level's end", (e) => e.ev === "win" || e.ev === "over", 15000);
    expect(end.ev === "win" && end.level === level, `level ${level} ended with ${JSON.stringify(end)}`);
    await game.context.close();
  });
}

await check("the keys and the mouse play as on the desktop", async () => {
  const game = await openGame("?level=15&lang=en&trace=1");
  await sleep(400);
  await game.page.keyboard.down("ArrowRight");  // tilts right while held
  await sleep(300);
  await game.page.keyboard.up("ArrowRight");
  await sleep(5000);
  const car = at(354, 197);
  await game.page.mouse.click(car.x, car.y);
  const end = await waitForTrace(game, "the level's end", (e) => e.ev === "win" || e.ev === "over", 15000);
  expect(end.ev === "win" && end.level === 15, `level 15 ended with ${JSON.stringify(end)}`);
  await game.context.close();
});

await check("a browser without WebGL gets a line, not the game", async () => {
  const plain = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: "new",
    args: ["--no-sandbox", "--disable-3d-apis"] });
  try {
    const page = await plain.newPage();
    const asked = [];
    page.on("request", (r) => asked.push(path.basename(new URL(r.url()).pathname)));
    await page.goto(origin + "?lang=zh");
    await page.waitForFunction(() => document.getElementById("notice").dataset.why === "noWebGl" &&
      !document.getElementById("notice").classList.contains("hidden"), { timeout: 10000 });
    const line = await page.$eval("#notice-text", (p) => p.textContent);
    expect(line.includes("WebGL"), `the card says "${line}"`);
    expect(!asked.includes("index.wasm") && !asked.includes("index.data"), "the game was downloaded anyway");
  } finally {
    await plain.close();
  }
});

await check("the console holds no error or warning", async () => {
  expect(complaints.length === 0, "\n  " + complaints.join("\n  "));
});

// The download as a server that compresses would send it.
let gzipped = 0, raw = 0;
for (const name of fs.readdirSync(pageDir)) {
  const bytes = fs.readFileSync(path.join(pageDir, name));
  raw += bytes.length;
  gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
}
figures.downloadBytes = raw;
figures.downloadGzippedBytes = gzipped;

if (wantShots) {
  const { shots } = await import("./shots.mjs");
  Object.assign(figures, await shots({ openGame, tap, sleep, work, at }));
}
fs.writeFileSync(path.join(work, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log("figures: " + JSON.stringify(figures));

await browser.close();
server.close();
if (failures.length) {
  console.log(`${failures.length} browser check(s) failed: ${failures.join("; ")}; pictures in ${work}`);
  process.exit(1);
}
