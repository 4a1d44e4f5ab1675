// The game in a phone's browser, one case per ctest test (label web):
//   node web.test.mjs --site build/web --desktop build/dev/tavimo --out DIR CASE
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { GamePage, launchBrowser, launchFirefox, newPhone, openFirefoxPhone, serveSite } from './harness.mjs';

const DOWNLOAD_BUDGET = 1500 * 1000;
const FIRST_TUTORIAL = 'tutorial-1-pull';
// The drawing buffer's pixels per CSS pixel on the phone at ratio 3: the page caps it at 2.
const BUFFER_RATIO = 2;
const PHONE_BUFFER = [390 * BUFFER_RATIO, 844 * BUFFER_RATIO];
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

// Blocks of samples the page posts to the audio worklet, and how many of them carry sound.
const COUNT_AUDIO_BLOCKS = `window.audioBlocks = { sent: 0, loud: 0 };
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (data, transfer) {
    if (Array.isArray(data) && data[0] instanceof Float32Array) {
      ++window.audioBlocks.sent;
      if (data.some((channel) => channel.some((v) => Math.abs(v) > 0.001))) ++window.audioBlocks.loud;
    }
    return post.call(this, data, transfer);
  };`;

// Every value the download bar takes, in order.
const RECORD_PROGRESS = `window.progress = [];
  document.addEventListener('DOMContentLoaded', () => {
    const bar = document.getElementById('progress');
    new MutationObserver(() => { if (bar.hasAttribute('value')) window.progress.push(bar.value); })
      .observe(bar, { attributes: true, attributeFilter: ['value'] });
  });`;

// A browser with WebGL 2 turned off: it gives no such context.
const NO_WEBGL2 = `const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
  };`;

// The Screen Wake Lock API recorded: each request, and a lock whose release is reported.
const RECORD_WAKE_LOCK = `window.wakeLocks = [];
  Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
    request: (type) => {
      window.wakeLocks.push(type);
      const lock = new EventTarget();
      lock.released = false;
      lock.release = async () => { lock.released = true; lock.dispatchEvent(new Event('release')); };
      return Promise.resolve(lock);
    } } });`;

// Animation frames the page gets in three seconds of play: the game draws at each.
async function framesPerSecond(game) {
  return game.page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const step = () => {
      ++frames;
      if (performance.now() - start < 3000) requestAnimationFrame(step);
      else resolve((frames * 1000 / (performance.now() - start)).toFixed(1));
    };
    requestAnimationFrame(step);
  }));
}

// tools/web/serve.py on a free loopback port; resolves with its address.
function startServe(dir, server) {
  const script = new URL('../../tools/web/serve.py', import.meta.url).pathname;
  server.process = spawn('python3', [script, '--port', '0', '--dir', dir], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.process.stderr.on('data', (chunk) => {
      said += chunk;
      const m = said.match(/on (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve(m[1]);
    });
    server.process.on('exit', (code) => reject(new Error(`serve.py ended with ${code}: ${said}`)));
  });
}

// A GET with that Accept-Encoding, the body as sent (not decoded).
function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const req = request(url, { headers: { 'Accept-Encoding': acceptEncoding } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

// How many pixels of a PNG are the game's orange (the pin's grip, the buttons): the page drew.
async function orangePixels(page, png) {
  return page.evaluate(async (b64) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const data = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 220 && data[i + 1] > 130 && data[i + 1] < 190 && data[i + 2] < 90) ++n;
    return n;
  }, Buffer.from(png).toString('base64'));
}

async function showsProgress(url, out, browser) {
  const { context } = await newPhone(browser, { initScript: RECORD_PROGRESS });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  // About a second for the compressed 1.1 MB (a few for the plain 4.9 MB): the bar moves.
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 20, downloadThroughput: 1024 * 1024, uploadThroughput: 1024 * 1024 });
  const game = new GamePage(page);
  const encodings = {};
  page.on('response', (r) => { encodings[new URL(r.url()).pathname] = r.headers()['content-encoding']; });
  await page.goto(url);
  await page.waitForFunction(() => window.progress.some((v) => v > 0.3 && v < 0.7));
  const shot = join(out, 'downloading.png');
  await page.screenshot({ path: shot });
  console.log('web: screenshot ' + shot);
  await firstTutorial(game);
  const seen = await page.evaluate(() => window.progress);
  console.log('web: progress ' + seen.map((v) => v.toFixed(2)).join(' '));
  assert.ok(seen.filter((v) => v > 0 && v < 1).length >= 3, 'the bar moved in steps: ' + seen.join(' '));
  assert.deepEqual(seen, [...seen].sort((a, b) => a - b), 'the bar never goes back');
  assert.equal(await page.evaluate(() => document.getElementById('progress').hidden), true, 'gone once the game runs');
  return encodings;
}

async function firstTutorial(game) {
  return game.waitForEvent('level_start', { template: FIRST_TUTORIAL });
}

// Taps wait for the level to settle in, as the tutorial's stored solution does (t = 1 s).
async function pullHintPin(game) {
  await firstTutorial(game);
  await game.waitForGameTime(1.0);
  const after = game.lines.length;
  await game.tap(await game.pinPoint(HINT_PIN));
  return game.waitForEvent('pin', { name: HINT_PIN, state: 'PulledOut' }, { after });
}

const LEVELS = new URL('../../content/levels/', import.meta.url);

// Plays the three tutorials by touch until the first regular level is stored as reached,
// reloads the page and checks that it goes on there.
async function reloadAfterTheTutorials(game) {
  let level = await firstTutorial(game);
  while (level.ev === 'level_start') level = await playSolution(game, level);
  await game.waitForEvent('prefs', { key: 'pp_levels_cleared', value: 0 });
  const after = game.lines.length;
  await game.page.reload();
  const start = await game.waitForEvent('level_start', {}, { after });
  assert.equal(start.idx, 0, 'the reloaded page goes on with the first regular level');
}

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
    await game.waitForGameTime(due);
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
    assert.deepEqual(size, PHONE_BUFFER, 'the drawing buffer is the CSS size times the pixel ratio, capped at 2');
    console.log(`web: ${await framesPerSecond(game)} frames per second at ${size.join(' x ')}`);
    const page = await game.page.evaluate(() => ({ hint: !document.getElementById('turn-hint').hidden,
                                                   bar: !document.getElementById('progress').hidden }));
    assert.deepEqual(page, { hint: false, bar: false }, 'upright: no hint to turn the phone; loaded: no progress bar');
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
    await reloadAfterTheTutorials(game);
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
    const [w, h] = PHONE_BUFFER;
    assert.deepEqual(screen.size, PHONE_BUFFER);
    assert.deepEqual(screen.safeArea, [0, 34 * BUFFER_RATIO, w, h - (34 + 47) * BUFFER_RATIO]);
  },

  // Turning the phone resizes the drawing buffer and refits the camera: the hint pin is
  // still on screen and a touch on it still pulls it.
  async turning_the_phone_refits({ site, out, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    await game.page.setViewportSize({ width: 844, height: 390 });
    await game.page.waitForFunction((ratio) => document.getElementById('canvas').height === 390 * ratio, BUFFER_RATIO);
    await game.page.waitForTimeout(200);
    const screen = await game.screenState();
    const canvas = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(screen.size, canvas, 'Screen follows the drawing buffer');
    const pin = await game.pinPoint(HINT_PIN);
    const box = await game.page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    assert.ok(pin.x > box.left && pin.x < box.right && pin.y > box.top && pin.y < box.bottom, 'the pin is on the canvas');
    const hint = await game.page.evaluate(() => {
      const e = document.getElementById('turn-hint');
      return { shown: !e.hidden, box: e.getBoundingClientRect().toJSON(), text: e.textContent };
    });
    assert.equal(hint.shown, true, 'a 292-pixel column in landscape asks for the phone upright');
    assert.ok(hint.box.right <= box.left + 1, 'the hint sits in the margin beside the column, off the board');
    assert.match(hint.text, /upright/);
    await game.page.screenshot({ path: join(out, 'landscape.png') });
    await pullHintPin(game);
    await game.page.setViewportSize({ width: 390, height: 844 });
    await game.page.waitForFunction(() => document.getElementById('turn-hint').hidden);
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
    const { context } = await newPhone(browser, { initScript: COUNT_AUDIO_BLOCKS });
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    assert.ok(!game.lines.some((l) => l === 'tavimo: audio running'), 'no sound before a gesture');
    await game.page.touchscreen.tap(195, 760);  // empty board below the cup
    await game.waitFor((line) => line === 'tavimo: audio running', 'a running audio context');
    // 127.0.0.1 is a secure context: the sound moves to the page's own audio worklet.
    await game.waitFor((line) => line === 'tavimo: audio output AudioWorklet', 'the audio worklet output');
    assert.ok(!game.lines.some((l) => l.startsWith('tavimo: audio output ScriptProcessorNode')));
    // The mixer's blocks keep flowing to the worklet, and they are not silence (the music).
    await game.page.waitForFunction(() => window.audioBlocks.sent > 20 && window.audioBlocks.loud > 0);
  },

  // A browser without audio worklets keeps SDL's ScriptProcessorNode and says so.
  async audio_without_worklets_keeps_the_script_processor({ site, browser }) {
    const { context } = await newPhone(browser, { initScript: 'delete window.AudioWorkletNode;' });
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    await game.page.touchscreen.tap(195, 760);
    await game.waitFor((line) => line === 'tavimo: audio running', 'a running audio context');
    await game.waitFor((line) => line === 'tavimo: audio output ScriptProcessorNode (no audio worklet in this page)',
                       'the fallback output');
  },

  // While the game downloads, a bar shows how much has arrived; it goes once the game runs.
  // Served by ./run web serve's server, so compressed where ./run web made the copies (the
  // browser then knows no total: the page's own record of the sizes stands in).
  async download_shows_progress({ siteDir, out, browser }) {
    const server = { process: null };
    try {
      const url = await startServe(siteDir, server);
      const encodings = await showsProgress(url, out, browser);
      if (existsSync(join(siteDir, 'tavimo.data.br'))) assert.equal(encodings['/tavimo.data'], 'br', 'the game came compressed');
    } finally {
      if (server.process) server.process.kill();
    }
  },

  // Without WebGL 2 the player reads what is missing and what to try, and the 1.1 MB game is
  // not downloaded for nothing.
  async no_webgl2_says_so({ site, out, browser }) {
    const { context } = await newPhone(browser, { initScript: NO_WEBGL2 });
    const page = await context.newPage();
    const asked = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname));
    await page.goto(site.url);
    await page.waitForSelector('#problem:not([hidden])');
    const text = await page.evaluate(() => document.getElementById('problem').innerText);
    await page.screenshot({ path: join(out, 'no-webgl2.png') });
    assert.match(text, /WebGL 2/);
    assert.match(text, /Try/);
    await page.waitForTimeout(500);
    assert.ok(!asked.includes('/tavimo.wasm') && !asked.includes('/tavimo.data'), 'nothing downloaded: ' + asked.join(' '));
  },

  // The button asks for full screen and hides while the page is in it.
  async fullscreen_button_fills_the_screen({ site, browser }) {
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url);
    await firstTutorial(game);
    const button = game.page.locator('#fullscreen');
    assert.equal(await button.isVisible(), true);
    const box = await button.boundingBox();
    await game.tap({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
    await game.page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await game.page.waitForFunction(() => document.getElementById('fullscreen').hidden);
  },

  // The screen stays on while a level is played, and is let go when it ends.
  async screen_stays_on_while_playing({ site, browser }) {
    const { context } = await newPhone(browser, { initScript: RECORD_WAKE_LOCK });
    const game = await GamePage.open(context, site.url);
    const start = await firstTutorial(game);
    await game.waitFor((line) => line === 'tavimo: screen kept on', 'a wake lock');
    assert.deepEqual(await game.page.evaluate(() => window.wakeLocks), ['screen']);
    const after = game.lines.length;
    await playSolution(game, start);
    // Won: the lock goes while the game moves on, and the next level takes a new one.
    await game.waitFor((line) => line === 'tavimo: screen may dim again', 'the wake lock let go', { after });
    await game.waitFor((line) => line === 'tavimo: screen kept on', 'a new wake lock', { after });
    assert.deepEqual(await game.page.evaluate(() => window.wakeLocks), ['screen', 'screen']);
  },

  // ./run web serve sends the precompressed copy the browser asks for, with the file's own
  // type, and the plain file when the copy is older than it or the browser takes neither.
  async serve_sends_precompressed_files() {
    const dir = mkdtempSync(join(tmpdir(), 'tavimo-serve-'));
    const server = { process: null };
    try {
      const plain = Buffer.from('wasm bytes '.repeat(2000));
      writeFileSync(join(dir, 'index.html'), '<!doctype html>' + 'x'.repeat(3000));
      writeFileSync(join(dir, 'tavimo.wasm'), plain);
      execFileSync(new URL('../../tools/web/precompress.sh', import.meta.url).pathname, [dir]);
      const url = await startServe(dir, server);
      const cases = [
        { accept: 'gzip, deflate, br', encoding: 'br', decode: brotliDecompressSync },
        { accept: 'gzip', encoding: 'gzip', decode: gunzipSync },
        { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip', decode: gunzipSync },
        { accept: '', encoding: undefined, decode: (b) => b },
      ];
      for (const c of cases) {
        const r = await get(url + 'tavimo.wasm', c.accept);
        assert.equal(r.status, 200);
        assert.equal(r.headers['content-encoding'], c.encoding, `Accept-Encoding: ${c.accept}`);
        assert.equal(r.headers['content-type'], 'application/wasm');
        assert.equal(r.headers['vary'], 'Accept-Encoding');
        assert.equal(Number(r.headers['content-length']), r.body.length);
        assert.deepEqual(c.decode(r.body), plain, `the body is the file (${c.accept})`);
      }
      const page = await get(url, 'br');
      assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
      assert.equal(page.headers['content-encoding'], 'br');
      // A file rebuilt after its copies were made goes out plain, never stale.
      const later = new Date(Date.now() + 5000);
      utimesSync(join(dir, 'tavimo.wasm'), later, later);
      const fresh = await get(url + 'tavimo.wasm', 'gzip, br');
      assert.equal(fresh.headers['content-encoding'], undefined);
      assert.deepEqual(fresh.body, plain);
      assert.equal((await get(url + 'missing.js', 'br')).status, 404);
    } finally {
      if (server.process) server.process.kill();
      rmSync(dir, { recursive: true, force: true });
    }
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
  // desktop's offscreen driver, at the phone's 780 x 1688 drawing buffer.
  async frame_matches_desktop({ site, out, desktop, browser }) {
    const T = 1.0;
    const desktopShot = join(out, 'desktop-frame.png');
    const webShot = join(out, 'web-frame.png');
    const data = join(out, 'desktop-data');
    mkdirSync(data, { recursive: true });
    execFileSync(desktop, ['--window', PHONE_BUFFER.join('x'), '--data-dir', data, '--screenshot', String(T), desktopShot],
                 { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'ignore', 'inherit'] });
    const { context } = await newPhone(browser);
    const game = await GamePage.open(context, site.url + `index.html?screenshot=${T}`);
    await game.waitFor((line) => line.startsWith('tavimo: stopped; screenshot in '), 'the screenshot');
    const png = await game.page.evaluate(() => Array.from(Module.FS.readFile('/tmp/screenshot.png')));
    writeFileSync(webShot, Buffer.from(png));
    const diff = await game.page.evaluate(comparePngs, [readFileSync(desktopShot).toString('base64'), Buffer.from(png).toString('base64')]);
    console.log(`web: ${desktopShot} vs ${webShot}: ${JSON.stringify(diff)}`);
    assert.deepEqual([diff.width, diff.height], PHONE_BUFFER);
    assert.deepEqual([diff.otherWidth, diff.otherHeight], PHONE_BUFFER);
    assert.ok(diff.meanDifference < 0.5, 'mean channel difference ' + diff.meanDifference);
    // Only edges may differ: the two rasterisers smooth them apart by a pixel, and every ball's
    // dark rim and the interface's frames are edges (about 0.1 % of the picture).
    assert.ok(diff.farOffShare < 0.002, 'share of pixels more than 48 levels off ' + diff.farOffShare);
  },
  // Firefox (under Xvfb, where it has WebGL 2) shows the first tutorial and draws it.
  async firefox_loads_and_draws({ site, out, browser }) {
    const game = await openFirefoxPhone(browser, site.url);
    const first = await game.waitFor((line) => line.startsWith('tavimo: first frame at '), 'first frame');
    console.log('web: firefox ' + first);
    const start = await firstTutorial(game);
    assert.equal(start.idx, -3);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const shot = join(out, 'firefox-first-tutorial.png');
    const png = await game.page.screenshot({ path: shot });
    console.log('web: screenshot ' + shot);
    const size = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, PHONE_BUFFER);
    console.log(`web: firefox ${await framesPerSecond(game)} frames per second at ${size.join(' x ')}`);
    assert.ok((await orangePixels(game.page, png)) > 2000, 'the board and its buttons are drawn');
  },

  async firefox_tap_pulls_pin({ site, browser }) {
    const game = await openFirefoxPhone(browser, site.url);
    const pulled = await pullHintPin(game);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const since = game.events.filter((e) => e.t >= pulled.t);
    assert.equal(since.filter((e) => e.ev === 'pin' && e.state === 'PulledOut').length, 1, 'one click, one pull');
  },

  async firefox_progress_survives_reload({ site, browser }) {
    const game = await openFirefoxPhone(browser, site.url);
    await reloadAfterTheTutorials(game);
  },

  // Headless Firefox on this machine has no WebGL at all: the player is told, in the page.
  async firefox_headless_says_no_webgl2({ site, out, browser }) {
    const game = await openFirefoxPhone(browser, site.url);
    await game.page.waitForSelector('#problem:not([hidden])');
    const text = await game.page.evaluate(() => document.getElementById('problem').innerText);
    await game.page.screenshot({ path: join(out, 'firefox-no-webgl2.png') });
    assert.match(text, /WebGL 2 is turned off or missing/);
    assert.equal(await game.page.evaluate(() => document.getElementById('status').hidden), true, 'no "Loading…" left behind');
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
    const browser = !name.startsWith('firefox_') ? await launchBrowser()
                                                 : await launchFirefox({ headless: name.includes('headless') });
    try {
      await cases[name]({ site, siteDir, out, desktop, browser });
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
