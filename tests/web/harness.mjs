// What the browser tests share: a static server on loopback, Debian's chromium (through
// playwright-core) and firefox-esr (through puppeteer-core and WebDriver BiDi) as a phone,
// and the game's page read through its console (the event log, one JSON line per event).
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

// How long a wait for the page lasts before it fails. The browser tests share the machine
// with the rest of the suite, whose software-rendered tests can hold every core for half a
// minute, so this is a net for a page that stopped, not a measure of speed (the tests that
// measure print or assert their own figures).
export const PATIENCE_MS = 60000;

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

// Serves the site folder on 127.0.0.1 at a free port; stop() closes it (the offline test).
export async function serveSite(site) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(site, path.endsWith('/') ? path + 'index.html' : path);
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      // With its length, as a real server sends it: the page's download bar reads it.
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                           'Content-Length': body.length });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  let stopped = null;
  const stop = () => stopped ||= new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); });
  return { url, stop };
}

const NO_NETWORK = ['--disable-background-networking', '--no-first-run', '--disable-component-update', '--disable-sync',
                    '--disable-default-apps', '--disable-domain-reliability', '--no-pings', '--metrics-recording-only'];

export async function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...NO_NETWORK];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  return chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args, timeout: PATIENCE_MS });
}

// A phone: 390 x 844 CSS pixels at a pixel ratio of 3, touch. Every request that is not to
// 127.0.0.1 is aborted, and counted, so a test can say none was made.
export async function newPhone(browser, { initScript } = {}) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true });
  context.setDefaultTimeout(PATIENCE_MS);
  const blocked = [];
  await context.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.hostname === '127.0.0.1') return route.continue();
    blocked.push(url.href);
    return route.abort();
  });
  if (initScript) await context.addInitScript(initScript);
  return { context, blocked };
}

// An X server of our own for a browser that draws WebGL 2 only in a window (Firefox on this
// machine); it picks a free display and says which on a pipe.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
                     { stdio: ['ignore', 'ignore', 'inherit', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.on('error', (e) => reject(new Error('Xvfb did not start (Debian package xvfb): ' + e.message)));
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code} before it had a display`)));
  });
  return { display, stop: () => xvfb.kill() };
}

// Every request of Firefox's own that is not to loopback goes to a closed port on it:
// Firefox never sends loopback traffic through a proxy, so the game's server is reached.
const FIREFOX_OFFLINE = {
  'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 9,
  'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': 9, 'network.proxy.share_proxy_settings': true,
  'network.proxy.allow_hijacking_localhost': false, 'network.dns.disableIPv6': true,
  'app.update.enabled': false, 'browser.safebrowsing.malware.enabled': false, 'browser.safebrowsing.phishing.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false, 'toolkit.telemetry.enabled': false,
};

// Debian's firefox-esr: in a window under Xvfb (where it has WebGL 2), or headless (where it
// has none). close() ends both.
export async function launchFirefox({ headless = false } = {}) {
  const x = headless ? null : await startXvfb();
  try {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless, protocol: 'webDriverBiDi',
      env: { ...process.env, ...(x ? { DISPLAY: x.display } : {}) }, extraPrefsFirefox: FIREFOX_OFFLINE,
      timeout: PATIENCE_MS, protocolTimeout: PATIENCE_MS,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => { try { await close(); } finally { if (x) x.stop(); } };
    return browser;
  } catch (e) {
    if (x) x.stop();
    throw e;
  }
}

// The phone in Firefox: the same size and pixel ratio; no touch emulation there, so its
// taps are mouse clicks.
export async function openFirefoxPhone(browser, url) {
  const page = await browser.newPage();
  page.setDefaultTimeout(PATIENCE_MS);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3 });
  const game = new GamePage(page, { mouseTaps: true });
  game.navigatedAt = Date.now();
  await page.goto(url);
  return game;
}

// The game's page: its console lines as they come, the event log parsed from them. Works on
// a playwright page and on a puppeteer one alike.
export class GamePage {
  constructor(page, { mouseTaps = false } = {}) {
    this.page = page;
    this.mouseTaps = mouseTaps;
    this.lines = [];
    this.events = [];
    this.warnings = [];
    this.waiters = [];
    page.on('console', (message) => this.onConsole(message));
    page.on('pageerror', (error) => this.lines.push('page error: ' + error.message));
  }

  static async open(context, url) {
    const game = new GamePage(await context.newPage());
    game.navigatedAt = Date.now();
    await game.page.goto(url);
    return game;
  }

  onConsole(message) {
    const text = message.text();
    this.lines.push(text);
    if (message.type() === 'warning' || message.type() === 'warn') this.warnings.push(text);
    if (text.startsWith('{')) {
      try { this.events.push(JSON.parse(text)); } catch { /* not an event line */ }
    }
    this.waiters = this.waiters.filter((w) => !w.check());
  }

  // Resolves with the first console line (or event) that `match` accepts, from the start
  // of the page's life unless `after` says how many lines to skip.
  waitFor(match, what, { timeout = PATIENCE_MS, after = 0 } = {}) {
    return new Promise((resolve, reject) => {
      const waiter = {
        check: () => {
          for (let i = after; i < this.lines.length; ++i) {
            const line = this.lines[i];
            let event = null;
            if (line.startsWith('{')) { try { event = JSON.parse(line); } catch { /* plain text */ } }
            if (match(line, event)) { clearTimeout(waiter.timer); resolve(event || line); return true; }
          }
          return false;
        },
      };
      if (waiter.check()) return;
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no ${what} within ${timeout} ms; the page said:\n  ` + this.lines.slice(-25).join('\n  ')));
      }, timeout);
      this.waiters.push(waiter);
    });
  }

  waitForEvent(ev, fields = {}, options = {}) {
    const match = (_, e) => e && e.ev === ev && Object.entries(fields).every(([k, v]) => e[k] === v);
    return this.waitFor(match, `${ev} event ${JSON.stringify(fields)}`, options);
  }

  // Game time in seconds (reading it is a script call, which the browser counts as a gesture).
  gameTime() { return this.page.evaluate(() => Module._tavimo_game_time()); }

  // Polled, so that it reads the same in both drivers.
  async waitForGameTime(t) {
    const until = Date.now() + PATIENCE_MS;
    while ((await this.gameTime()) < t) {
      if (Date.now() > until) throw new Error(`game time did not reach ${t} s within ${PATIENCE_MS} ms`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  // The CSS point of a named pin of the level on the board.
  async pinPoint(name) {
    return this.page.evaluate((pin) => {
      const p = JSON.parse(Module.ccall('tavimo_pin_screen_point', 'string', ['string'], [pin]));
      if (p.error) throw new Error(p.error);
      return canvasToCss(p);
      function canvasToCss(point) {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return { x: box.left + point.x * box.width / canvas.width,
                 y: box.top + (canvas.height - point.y) * box.height / canvas.height };
      }
    }, name);
  }

  async screenState() {
    return JSON.parse(await this.page.evaluate(() => Module.ccall('tavimo_screen_state', 'string', [], [])));
  }

  tap(point) { return this.mouseTaps ? this.page.mouse.click(point.x, point.y) : this.page.touchscreen.tap(point.x, point.y); }
}
