// Draws the home-screen icons web/icon-192.png and web/icon-512.png from web/icon.svg with
// Debian's chromium, so the PNGs always show the same picture as the vector icon. Run it
// after a change of the icon and commit the PNGs:
//   node tools/web/draw-icons.mjs
import { readFileSync } from 'node:fs';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';

const web = new URL('../../web/', import.meta.url);
const svg = readFileSync(new URL('icon.svg', web), 'utf8');
const args = ['--disable-background-networking', '--no-first-run', '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
try {
  for (const size of [192, 512]) {
    const page = await browser.newPage({ viewport: { width: size, height: size }, deviceScaleFactor: 1 });
    await page.route('**/*', (route) => route.abort());  // the picture needs nothing from anywhere
    await page.setContent(`<style>html,body{margin:0;background:transparent}svg{display:block;width:${size}px;height:${size}px}</style>${svg}`);
    const file = new URL(`icon-${size}.png`, web);
    await page.screenshot({ path: file.pathname, omitBackground: true });
    console.log(`draw-icons: ${file.pathname}`);
    await page.close();
  }
} finally {
  await browser.close();
}
