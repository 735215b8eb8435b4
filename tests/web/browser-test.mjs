// The web build in a real browser: headless Chromium (software WebGL 2) as a landscape phone,
// 2400 x 1080 at a device pixel ratio of 3, driven by touch. It serves build/web on a loopback
// port of its own, then checks that the page loads without console errors, the canvas is drawn,
// a tap on "play" reaches level select, a level starts, a drag turns the view, a tap on fire
// fires, and a reload keeps the saves. Prints the start-up and frame-time figures and writes
// screenshots to the folder given (default build/web-test).
//
// Usage: node tests/web/browser-test.mjs [SITE_DIR] [SHOT_DIR]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

// playwright-core sits in the web build's tool folder (scripts/build-web-deps puts it there).
const toolModules = path.resolve(process.env.SIGHTLINE_NODE_MODULES || 'build/web-deps/node/node_modules');
const { chromium } = createRequire(path.join(toolModules, 'noop.js'))('playwright-core');

const site = path.resolve(process.argv[2] || 'build/web');
const shots = path.resolve(process.argv[3] || 'build/web-test');
fs.mkdirSync(shots, { recursive: true });

let failures = 0, passes = 0;
function check(ok, what, detail = '') {
  if (ok) { passes++; console.log(`ok: ${what}${detail ? ' (' + detail + ')' : ''}`); }
  else { failures++; console.log(`FAILED: ${what}${detail ? ' (' + detail + ')' : ''}`); }
  return ok;
}

// ---- a static file server on 127.0.0.1, any free port
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    if (name !== '/favicon.ico') console.log(`server: no file for ${name}`);
    res.writeHead(404); res.end(); return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// ---- PNG pixels (8-bit RGB or RGBA, not interlaced, as Chromium writes them)
function pngPixels(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, data: out };
}
// The spread of brightness over the picture and how many distinct colours it has: a blank or
// single-colour canvas has almost none of either.
function pictureStats(png) {
  const { width, height, channels, data } = pngPixels(png);
  let sum = 0, sum2 = 0, n = 0;
  const colours = new Set();
  for (let i = 0; i < width * height; i += 7) {
    const r = data[i * channels], g = data[i * channels + 1], b = data[i * channels + 2];
    const l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    sum += l; sum2 += l * l; n++;
    colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
  }
  const mean = sum / n;
  return { mean, stddev: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), colours: colours.size };
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=no-user-gesture-required'],
});
const context = await browser.newContext({
  viewport: { width: 800, height: 360 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const errors = [];
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
page.on('pageerror', (e) => errors.push(String(e)));
const cdp = await context.newCDPSession(page);

const probe = () => page.evaluate(() => window.sightlineStarted ? JSON.parse(Module.ccall('sightline_probe', 'string', [], [])) : null);
const rectOf = (name) => page.evaluate((n) => JSON.parse(Module.ccall('sightline_probe_rect', 'string', ['string'], [n])), name);
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await test().catch(() => null);
    if (v) return v;
    if (Date.now() > end) { check(false, what, `not within ${seconds} s`); return null; }
    await page.waitForTimeout(200);
  }
}
const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
async function tap(x, y) {
  await touch('touchStart', [[x, y]]);
  await page.waitForTimeout(250);  // a few frames at the software renderer's pace
  await touch('touchEnd', []);
  await page.waitForTimeout(250);
}
// Closes an advert stand-in that covers the screen, once it may be closed (the first one met is
// pictured); true when none is left.
let adPictured = false;
async function clearAds(seconds = 15) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (!(await rectOf('Ad Card'))) return true;
    const close = await rectOf('Close Ad');
    if (close) {
      if (!adPictured) { adPictured = true; await shoot('ad-stand-in.png'); }
      await tap(close.x + close.w / 2, close.y + close.h / 2);
    } else {
      await page.waitForTimeout(300);
    }
  }
  return check(false, 'an advert stand-in can be closed', `still up after ${seconds} s`);
}
async function tapControl(name, seconds = 20) {
  await clearAds();
  const r = await waitFor(`the control "${name}" is on screen`, () => rectOf(name), seconds);
  if (r) await tap(r.x + r.w / 2, r.y + r.h / 2);
  return !!r;
}
async function drag(x0, y0, dx, dy, steps = 12) {
  await touch('touchStart', [[x0, y0]]);
  for (let i = 1; i <= steps; i++) { await touch('touchMove', [[x0 + (dx * i) / steps, y0 + (dy * i) / steps]]); await page.waitForTimeout(60); }
  await touch('touchEnd', []);
}
async function shoot(name) {
  const png = await page.screenshot({ path: path.join(shots, name) });
  return pictureStats(png);
}
// Waits for a scene, closing any advert stand-in met on the way as a player would.
const sceneIs = (name) => async () => {
  const p = await probe();
  if (p && p.scene === name) return p;
  await clearAds(5);
  return null;
};

async function startGame() {
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const ready = await waitFor('the page reaches "tap to start"', () => page.evaluate(() => window.sightlineReady === true), 60);
  const tReady = Date.now() - t0;
  await tap(400, 180);
  const first = await waitFor('the game draws its first frame', () => probe(), 30);
  return { ready: !!ready && !!first, tReady, tFirst: Date.now() - t0 };
}

// ---- the download: what a phone fetches, compressed as a server would send it
{
  let gz = 0, br = 0, raw = 0;
  for (const f of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
    br += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  console.log(`figure: download ${kb(raw)} raw, ${kb(gz)} gzip -9, ${kb(br)} Brotli`);
  check(br <= 1.5 * 1024 * 1024, 'the compressed download is at most 1.5 MB with Brotli', kb(br));
}

try {
  // ---- start-up
  const start = await startGame();
  check(start.ready, 'the game starts after a tap', `ready in ${start.tReady} ms, first frame ${start.tFirst} ms after the page was asked for`);
  const menu = await waitFor('the main menu comes up', sceneIs('MainMenu'), 60);
  if (menu) check(menu.pixelRatio > 1.5 && menu.pixelRatio <= 3, 'the canvas is drawn at the capped device pixel ratio', `ratio ${menu.pixelRatio}`);
  await page.waitForTimeout(1500);
  const menuStats = await shoot('main-menu.png');
  check(menuStats.stddev > 12 && menuStats.colours > 40, 'the canvas is not blank', `brightness spread ${menuStats.stddev.toFixed(1)}, ${menuStats.colours} colours`);

  // ---- menus by touch
  await tapControl('Play');
  const select = await waitFor('a tap on "play" reaches level select', sceneIs('LevelSelection'), 30);
  if (select) check(true, 'a tap on "play" reaches level select');
  await page.waitForTimeout(1000);
  await shoot('level-select.png');
  await tapControl('Level 1');
  await waitFor('level 1 opens the briefing', sceneIs('MissionBriefing'), 30);
  await page.waitForTimeout(800);
  await tapControl('Play');
  const level = await waitFor('the briefing starts the level', sceneIs('GamePlay'), 40);
  if (level) check(true, 'a level starts');

  // ---- in the level: look, fire, frame time
  const aim = await waitFor('the fire control shows', () => rectOf('Fire'), 30);
  if (aim) {
    // Rise from cover with the aim control, then hold fire until a shot goes (frames are slow on
    // a software renderer, so allow several seconds).
    await shoot('level.png');
    await tapControl('Aim');
    await page.waitForTimeout(1000);
    const ammo0 = (await probe()).rifleAmmo;
    const r = await rectOf('Fire');
    let ammo1 = ammo0;
    if (r) {
      await touch('touchStart', [[r.x + r.w / 2, r.y + r.h / 2]]);
      const end = Date.now() + 10000;
      while (ammo1 >= ammo0 && Date.now() < end) { await page.waitForTimeout(300); ammo1 = (await probe()).rifleAmmo; }
      await touch('touchEnd', []);
    }
    check(ammo1 < ammo0, 'a tap on the fire control fires', `ammunition ${ammo0} -> ${ammo1}`);
  }
  const before = await probe();
  await drag(260, 180, 200, 0);
  await page.waitForTimeout(600);
  const turned = await probe();
  if (before && turned) {
    let dyaw = Math.abs(turned.yaw - before.yaw);
    if (dyaw > 180) dyaw = 360 - dyaw;
    check(dyaw > 3, 'a touch drag turns the view', `${dyaw.toFixed(1)} degrees`);
  }
  const frameMs = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const tick = (t) => { times.push(t - last); last = t; if (times.length < 40) requestAnimationFrame(tick); else resolve(times); };
    requestAnimationFrame(tick);
  }));
  frameMs.sort((a, b) => a - b);
  console.log(`figure: frame time in a level (browser, software WebGL, 2400x1080 css x dpr 3 capped): median ${frameMs[20].toFixed(1)} ms`);

  // ---- a reload keeps the saves
  const saved = await probe();
  await page.waitForTimeout(1500);  // the store writes half a second after a change
  await startGame();
  const back = await waitFor('the game comes back after a reload', sceneIs('MainMenu'), 60);
  if (saved && back) {
    check(back.cash === saved.cash && back.gold === saved.gold && back.levels === saved.levels,
      'a reload keeps the stored cash', `cash ${saved.cash} -> ${back.cash}, gold ${saved.gold} -> ${back.gold}`);
    check(saved.energy < 0 || back.energy <= saved.energy + 1, 'a reload keeps the energy spent', `energy ${saved.energy} -> ${back.energy}`);
  }
  check(errors.length === 0, 'no console errors', errors.slice(0, 5).join(' | '));
  console.log(`figure: start: "tap to start" after ${start.tReady} ms, first frame ${start.tFirst} ms after the page was asked for`);
} catch (e) {
  check(false, 'the browser test ran to its end', String(e && e.stack || e));
} finally {
  await browser.close().catch(() => {});
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
