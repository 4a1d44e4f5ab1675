// The game's CPU in the browser: CPU seconds of every chromium process this run started (the
// page, the GPU process drawing with SwiftShader, the browser) per wall second, over two
// seconds each at rest in the first tutorial, in play (just after its pin is pulled) and
// paused (the page hidden, as another tab or a locked phone hides it).
//   node bench/web-idle.mjs [SITE]   (build/web by default; ./run bench runs it when built)
import { readFileSync, readdirSync } from 'node:fs';
import { GamePage, launchBrowser, newPhone, serveSite } from '../tests/web/harness.mjs';

const TICKS = 100;  // clock ticks a second of /proc's times (USER_HZ)

function processes() {
  const all = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.set(Number(name), { ppid: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / TICKS });
    } catch { /* gone meanwhile */ }
  }
  return all;
}

// CPU seconds of this process's descendants (chromium and its helpers), still running.
function browserCpu() {
  const all = processes();
  const descends = (pid) => {
    for (let p = all.get(pid)?.ppid; p; p = all.get(p)?.ppid) if (p === process.pid) return true;
    return false;
  };
  let cpu = 0;
  for (const [pid, info] of all) if (descends(pid)) cpu += info.cpu;
  return cpu;
}

async function measure(page, seconds) {
  const cpu = browserCpu();
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  return (browserCpu() - cpu) / ((Date.now() - start) / 1000);
}

const site = await serveSite(process.argv[2] || 'build/web');
const browser = await launchBrowser();
try {
  const { context } = await newPhone(browser);
  const game = await GamePage.open(context, site.url);
  await game.waitForEvent('level_start', { template: 'tutorial-1-pull' });
  await game.page.waitForTimeout(1000);
  const rest = await measure(game.page, 2);
  await game.tap(await game.pinPoint('Pin'));
  const play = await measure(game.page, 2);
  await game.page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await game.page.waitForTimeout(1000);
  const paused = await measure(game.page, 2);
  console.log('The game in the browser (headless chromium, SwiftShader), CPU seconds per wall second over 2 s:');
  for (const [name, value] of [['at rest in a level', rest], ['in play', play], ['paused (page hidden)', paused]])
    console.log(`  ${name.padEnd(20)} ${value.toFixed(2)} CPU s / s`);
} finally {
  await browser.close();
  await site.stop();
}
