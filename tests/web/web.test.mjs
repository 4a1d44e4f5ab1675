// The game in a phone's browser, one case per ctest test (label web):
//   node web.test.mjs --site build/web --desktop build/dev/tavimo --out DIR CASE
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { GamePage, launchBrowser, newPhone, serveSite } from './harness.mjs';

const DOWNLOAD_BUDGET = 1500 * 1000;
const FIRST_TUTORIAL = 'tutorial-1-pull';
const HINT_PIN = 'Pin';  // the first tutorial's hint pin

// A phone with a notch and a home bar: the insets the page reads through CSS env().
const NOTCHED = `document.addEventListener('DOMContentLoaded', () => {
  const style = document.createElement('style');
  style.textContent = '#safe-area { padding: 47px 0 34px 0 !important; }';
  document.head.appendChild(style);
});`;

// navigator.vibrate recorded instead of felt.
const RECORD_VIBRATION = `window.vibrations = [];
  Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (p) => { window.vibrations.push(p); return true; } });`;

// localStorage as a browser with storage turned off has it: touching it throws.
const BLOCK_STORAGE = `Object.defineProperty(window, 'localStorage', {
  configurable: true, get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } });`;

async function firstTutorial(game) {
  return game.waitForEvent('level_start', { template: FIRST_TUTORIAL });
}

// Taps wait for the level to settle in, as the tutorial's stored solution does (t = 1 s).
async function pullHintPin(game) {
  await firstTutorial(game);
  await game.page.waitForFunction(() => Module._tavimo_game_time() >= 1.0);
  const after = game.lines.length;
  await game.tap(await game.pinPoint(HINT_PIN));
  return game.waitForEvent('pin', { name: HINT_PIN, state: 'PulledOut' }, { after });
}

const LEVELS = new URL('../../content/levels/', import.meta.url);

// Plays a level's stored solution by touch, at the game times it gives ("t" from the level's
// start, "after" from the previous tap), until the next level starts or, after the last
// tutorial, the complete panel waits for the player.
async function playSolution(game, start) {
  const actions = JSON.parse(readFileSync(new URL(`${start.template}.solution.json`, LEVELS), 'utf8'));
  let due = start.t;
  for (const action of actions) {
    due = action.t !== undefined ? start.t + action.t : due + (action.after || 0);
    if (action.wait_for === 'level_start') {
      const next = (_, e) => e && e.t > start.t && ((e.ev === 'level_start' && e.idx === start.idx + 1) ||
                                                    (e.ev === 'game_state' && e.state === 'LevelComplete'));
      return game.waitFor(next, `the end of ${start.template}`);
    }
    await game.page.waitForFunction((t) => Module._tavimo_game_time() >= t, due);
    await game.tap(await game.pinPoint(action.tap_pin));
  }
  throw new Error(`the solution of ${start.template} does not end with a wait for the next level`);
}

const cases = {
  // The page shows the first tutorial; the time to the first drawn frame is printed.
  async loads_first_tutorial({ site, out, browser }) {
    const { context, blocked } = await newPhone(browser);
    const game = await GamePage.open(context, site.url + 'index.html');
    const first = await game.waitFor((line) => line.startsWith('tavimo: first frame at '), 'first frame');
    const pageMs = Number(first.match(/at (\d+) ms/)[1]);
    console.log(`web: first frame ${pageMs} ms after navigation (page clock), ${Date.now() - game.navigatedAt} ms as the test saw it`);
    const start = await firstTutorial(game);
    assert.equal(start.idx, -3);
    await game.page.waitForTimeout(300);
    const shot = join(out, 'first-tutorial.png');
    await game.page.screenshot({ path: shot });
    console.log('web: screenshot ' + shot);
    const size = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, [1170, 2532], 'the drawing buffer is the CSS size times the pixel ratio');
    assert.deepEqual(blocked, [], 'the page asked for nothing but its own files');
  },

  // The page behaves like an installed game: no zoom, no scrolling, no selection, no
  // long-press menu, and it says how to be added to the home screen.
  async page_behaves_like_an_app({ site, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    const page = await game.page.evaluate(() => {
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      document.getElementById('canvas').dispatchEvent(menu);
      const body = getComputedStyle(document.body);
      return {
        viewport: document.querySelector('meta[name=viewport]').content,
        menuBlocked: menu.defaultPrevented,
        userSelect: body.userSelect || body.webkitUserSelect,
        touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
        scrolls: document.scrollingElement.scrollHeight > window.innerHeight || document.scrollingElement.scrollWidth > window.innerWidth,
        manifest: document.querySelector('link[rel=manifest]').href,
      };
    });
    assert.match(page.viewport, /user-scalable=no/);
    assert.match(page.viewport, /viewport-fit=cover/);
    assert.equal(page.menuBlocked, true, 'a long press opens no menu');
    assert.equal(page.userSelect, 'none');
    assert.equal(page.touchAction, 'none', 'pinches and double taps are the game\'s');
    assert.equal(page.scrolls, false);
    const manifest = await (await context.request.get(page.manifest)).json();
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
  },

  // A touch on the hint pin's screen point pulls it, once: SDL's mouse press made up from
  // the touch must not count as a second tap. (The pin slides back in by itself later.)
  async touch_pulls_hint_pin({ site, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    const pulled = await pullHintPin(game);
    await game.page.waitForTimeout(1000);
    const since = game.events.filter((e) => e.t >= pulled.t);
    assert.equal(since.filter((e) => e.ev === 'pin' && e.state === 'PulledOut').length, 1, 'one tap, one pull');
    assert.equal(since.filter((e) => e.ev === 'sound' && e.op === 'PlayPull').length, 1, 'one pull sound');
  },

  // The three tutorials played by touch store the first regular level as reached; a
  // reload starts there, not at the tutorials again.
  async progress_survives_reload({ site, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    let level = await firstTutorial(game);
    while (level.ev === 'level_start') level = await playSolution(game, level);
    await game.waitForEvent('prefs', { key: 'pp_levels_cleared', value: 0 });
    const after = game.lines.length;
    await game.page.reload();
    const start = await game.waitForEvent('level_start', {}, { after });
    assert.equal(start.idx, 0, 'the reloaded page goes on with the first regular level');
    const launches = game.events.filter((e) => e.ev === 'prefs' && e.key === 'pp_launch_count').map((e) => e.value);
    assert.deepEqual(launches, [1, 2], 'the launch count was read back too');
  },

  // With storage blocked the game still plays, from memory, after exactly one warning.
  async blocked_storage_still_plays({ site, browser }) {
    const { context } = await newPhone(browser, { initScript: BLOCK_STORAGE });
    const game = await GamePage.open(context, site.url);
    await pullHintPin(game);
    const storage = game.warnings.filter((w) => w.includes('storage'));
    assert.equal(storage.length, 1, 'one warning about storage:\n' + storage.join('\n'));
    assert.match(storage[0], /browser storage is unavailable \(SecurityError/);
  },

  // A damaged stored text is kept aside under its own key, named in one warning, and play
  // starts from fresh preferences.
  async damaged_storage_is_set_aside({ site, browser }) {
    const damaged = `if (!sessionStorage.getItem('seeded')) { sessionStorage.setItem('seeded', '1');
                       localStorage.setItem('tavimo.prefs', '{"pp_levels_cleared": 3,'); }`;
    const { context } = await newPhone(browser, { initScript: damaged });
    const game = await GamePage.open(context, site.url);
    const start = await firstTutorial(game);
    assert.equal(start.idx, -3, 'the damaged progress is not read');
    const warnings = game.warnings.filter((w) => w.includes('damaged'));
    assert.equal(warnings.length, 1, warnings.join('\n'));
    assert.match(warnings[0], /"tavimo.prefs" are damaged \(.*\); kept them under "tavimo.prefs.damaged"/);
    assert.equal(await game.page.evaluate(() => localStorage.getItem('tavimo.prefs.damaged')), '{"pp_levels_cleared": 3,');
    await pullHintPin(game);
    const stored = JSON.parse(await game.page.evaluate(() => localStorage.getItem('tavimo.prefs')));
    assert.equal(stored.pp_launch_count, 1, 'the store was written afresh');
  },

  // One bad stored value costs only its own key, as on the desktop; a text that is no JSON
  // object (here one holding a NUL) is kept aside exactly as stored, and play goes on from
  // the last good save kept under its own key.
  async storage_keeps_every_good_key({ site, browser }) {
    const seeds = {
      badValue: { 'tavimo.prefs': '{"pp_levels_cleared": 3, "music_volume": [1], "sfx_volume": 0.0, "pp_launch_count": 4}' },
      outOfRange: { 'tavimo.prefs': '{"pp_levels_cleared": 3, "pp_launch_count": 30000000000}' },
      damagedText: { 'tavimo.prefs': '{"pp_levels_cleared": 3,\u0000 "pp_la', 'tavimo.prefs.previous': '{"pp_levels_cleared": 2}' },
    };
    const seed = (values) => `if (!sessionStorage.getItem('seeded')) { sessionStorage.setItem('seeded', '1');
        for (const [k, v] of Object.entries(${JSON.stringify(values)})) localStorage.setItem(k, v); }`;
    const open = async (values) => {
      const { context } = await newPhone(browser, { initScript: seed(values) });
      const game = await GamePage.open(context, site.url);
      return { game, start: await game.waitForEvent('level_start') };
    };

    const bad = await open(seeds.badValue);
    assert.equal(bad.start.idx, 3, 'the progress is kept beside a bad value');
    const warnings = bad.game.warnings.filter((w) => w.includes('left out'));
    assert.equal(warnings.length, 1, bad.game.warnings.join('\n'));
    assert.match(warnings[0], /left out "music_volume": an array value is not an int or a float; kept them under "tavimo.prefs.damaged"/);
    assert.equal(await bad.game.page.evaluate(() => localStorage.getItem('tavimo.prefs.damaged')), seeds.badValue['tavimo.prefs']);
    await bad.game.waitForEvent('prefs', { key: 'pp_launch_count', value: 5 });
    const stored = JSON.parse(await bad.game.page.evaluate(() => localStorage.getItem('tavimo.prefs')));
    assert.equal(stored.sfx_volume, 0.0, 'a muted player stays muted');

    const range = await open(seeds.outOfRange);
    assert.equal(range.start.idx, 3, 'an int out of range costs only its key');

    const damaged = await open(seeds.damagedText);
    assert.equal(damaged.start.idx, 2, 'play goes on from the last good save');
    assert.match(damaged.game.warnings.join('\n'), /starting from the last good save under "tavimo.prefs.previous", which may be one save behind/);
    assert.equal(await damaged.game.page.evaluate(() => localStorage.getItem('tavimo.prefs.damaged')),
                 seeds.damagedText['tavimo.prefs'], 'set aside as stored, NUL and all');
    await damaged.game.waitForEvent('prefs', { key: 'pp_launch_count', value: 1 });
    await damaged.game.waitForEvent('prefs', { key: 'music_volume' });
    const previous = JSON.parse(await damaged.game.page.evaluate(() => localStorage.getItem('tavimo.prefs.previous')));
    assert.equal(previous.pp_levels_cleared, 2, 'each write keeps the text it replaces as the last good save');
  },

  // The notch and the home bar reach the game as Screen's safe area, in drawing-buffer
  // pixels from the bottom left.
  async safe_area_reaches_the_screen({ site, browser }) {
    const { context } = await newPhone(browser, { initScript: NOTCHED });
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    const screen = await game.screenState();
    assert.deepEqual(screen.size, [1170, 2532]);
    assert.deepEqual(screen.safeArea, [0, 34 * 3, 1170, 2532 - 34 * 3 - 47 * 3]);
  },

  // Turning the phone resizes the drawing buffer and refits the camera: the hint pin is
  // still on screen and a touch on it still pulls it.
  async turning_the_phone_refits({ site, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    await game.page.setViewportSize({ width: 844, height: 390 });
    await game.page.waitForFunction(() => document.getElementById('canvas').height === 390 * 3);
    await game.page.waitForTimeout(200);
    const screen = await game.screenState();
    const canvas = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(screen.size, canvas, 'Screen follows the drawing buffer');
    const pin = await game.pinPoint(HINT_PIN);
    const box = await game.page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    assert.ok(pin.x > box.left && pin.x < box.right && pin.y > box.top && pin.y < box.bottom, 'the pin is on the canvas');
    await pullHintPin(game);
  },

  // Haptics go to navigator.vibrate where there is one.
  async haptics_vibrate({ site, browser }) {
    const { context } = await newPhone(browser, { initScript: RECORD_VIBRATION });
    const game = await GamePage.open(context, site.url);
    await pullHintPin(game);
    const haptic = await game.waitForEvent('haptic', {});
    assert.equal(haptic.preset, 'MediumImpact');
    assert.deepEqual(await game.page.evaluate(() => window.vibrations), [[22]]);
  },

  // A hidden page (another tab, a locked phone) stops game time; back in view it goes on.
  async hidden_page_stops_game_time({ site, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await game.page.waitForTimeout(200);
    const hiddenAt = await game.gameTime();
    await game.page.waitForTimeout(1000);
    assert.equal(await game.gameTime(), hiddenAt, 'no game time passes while hidden');
    await setHidden(false);
    await game.page.waitForTimeout(500);
    assert.ok((await game.gameTime()) > hiddenAt + 0.1, 'game time runs again once visible');
  },

  // The browser holds audio back until a gesture; the first touch starts it. Nothing is
  // evaluated in the page before the tap, since the browser would count that as a gesture.
  async first_touch_starts_audio({ site, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    assert.ok(!game.lines.some((l) => l === 'tavimo: audio running'), 'no sound before a gesture');
    await game.page.touchscreen.tap(195, 760);  // empty board below the cup
    await game.waitFor((line) => line === 'tavimo: audio running', 'a running audio context');
  },

  // Everything the page loads on a first visit, gzip-compressed as a server would send it.
  async download_within_budget({ site, browser }) {
    const { context } = await newPhone(browser);
    const page = await context.newPage();
    const bodies = new Map();
    page.on('response', async (response) => {
      if (response.status() === 200) bodies.set(new URL(response.url()).pathname, await response.body().catch(() => Buffer.alloc(0)));
    });
    const game = new GamePage(page);
    await page.goto(site.url);
    await firstTutorial(game);
    await page.waitForTimeout(500);
    let total = 0;
    for (const [path, body] of bodies) {
      const size = gzipSync(body, { level: 9 }).length;
      total += size;
      console.log(`web: ${path} ${size} bytes gzipped`);
    }
    console.log(`web: download ${total} bytes gzipped (budget ${DOWNLOAD_BUDGET})`);
    for (const file of ['/tavimo.js', '/tavimo.wasm', '/tavimo.data']) assert.ok(bodies.has(file), file + ' was loaded');
    assert.ok(total < DOWNLOAD_BUDGET, `${total} bytes is over the budget`);
  },

  // After one visit the service worker has the game's files: with the server gone, a
  // reload still plays.
  async plays_offline_after_first_visit({ site, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    // Installed (its cache filled) and in charge of the page (it claims it on activation).
    await game.page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
                                                 (await caches.keys()).some((k) => k.startsWith('tavimo-')));
    await site.stop();
    const after = game.lines.length;
    await game.page.reload();
    await game.waitForEvent('level_start', { template: FIRST_TUTORIAL }, { after });
  },

  // The same level at the same game time, drawn by WebGL 2 in chromium and by GLES 3 on the
  // desktop's offscreen driver, at the phone's 1170 x 2532 pixels.
  async frame_matches_desktop({ site, out, desktop, browser }) {
    const T = 1.0;
    const desktopShot = join(out, 'desktop-frame.png');
    const webShot = join(out, 'web-frame.png');
    const data = join(out, 'desktop-data');
    mkdirSync(data, { recursive: true });
    execFileSync(desktop, ['--window', '1170x2532', '--data-dir', data, '--screenshot', String(T), desktopShot],
                 { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'ignore', 'inherit'] });
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url + `index.html?screenshot=${T}`);
    await game.waitFor((line) => line.startsWith('tavimo: stopped; screenshot in '), 'the screenshot');
    const png = await game.page.evaluate(() => Array.from(Module.FS.readFile('/tmp/screenshot.png')));
    writeFileSync(webShot, Buffer.from(png));
    const diff = await game.page.evaluate(comparePngs, [readFileSync(desktopShot).toString('base64'), Buffer.from(png).toString('base64')]);
    console.log(`web: ${desktopShot} vs ${webShot}: ${JSON.stringify(diff)}`);
    assert.deepEqual([diff.width, diff.height], [1170, 2532]);
    assert.deepEqual([diff.otherWidth, diff.otherHeight], [1170, 2532]);
    assert.ok(diff.meanDifference < 0.5, 'mean channel difference ' + diff.meanDifference);
    assert.ok(diff.farOffShare < 0.001, 'share of pixels more than 48 levels off ' + diff.farOffShare);
  },
};

// Runs in the page: both PNGs decoded by the browser, compared channel by channel.
async function comparePngs([a, b]) {
  const decode = async (b64) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
  };
  const [x, y] = [await decode(a), await decode(b)];
  if (x.width !== y.width || x.height !== y.height)
    return { width: x.width, height: x.height, otherWidth: y.width, otherHeight: y.height, meanDifference: 255, farOffShare: 1 };
  let sum = 0;
  let farOff = 0;
  for (let i = 0; i < x.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(x.data[i + c] - y.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) ++farOff;
  }
  const pixels = x.data.length / 4;
  return { width: x.width, height: x.height, otherWidth: y.width, otherHeight: y.height,
           meanDifference: sum / (pixels * 3), farOffShare: farOff / pixels };
}

async function main() {
  const args = process.argv.slice(2);
  const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args.splice(i, 2)[1] : undefined; };
  const siteDir = option('--site');
  const desktop = option('--desktop');
  const out = option('--out') || '.';
  const names = args.length ? args : Object.keys(cases);
  if (!siteDir || !readdirSync(siteDir).includes('tavimo.wasm'))
    throw new Error(`no web build in '${siteDir}': ./run web builds it`);
  mkdirSync(out, { recursive: true });
  for (const name of names) {
    if (!cases[name]) throw new Error(`no case '${name}'; cases: ${Object.keys(cases).join(', ')}`);
    const site = await serveSite(siteDir);
    const browser = await launchBrowser();
    try {
      await cases[name]({ site, out, desktop, browser });
      console.log(`web: ${name} passed`);
    } finally {
      await browser.close();
      await site.stop();
    }
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
