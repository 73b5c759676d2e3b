// Screenshots of the browser build in headless Chromium (the system's): the
// game screen after a played game (docs/screenshots/web-game.png), or with
// --loading the loading bar, caught on a slowed network; with --mobile and
// a size taller than wide, the prompt to turn the phone.
//
//   node tests/web/screenshot.mjs OUT.png [SITE] [--size WxH] [--loading] [--mobile]
//
// Needs the site built (scripts/web --build-only) and tests/web's packages
// (scripts/test-web installs them).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from './server.mjs';
import { at, sleep, toPage } from './places.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const valued = ['--size'];
const plain = args.filter((a, i) => !a.startsWith('--') && !valued.includes(args[i - 1]));
const out = plain[0];
const siteDir = path.resolve(plain[1] || path.join(here, '../../build-web/site'));
const sizeArg = args.includes('--size') ? args[args.indexOf('--size') + 1] : '1280x720';
const [width, height] = sizeArg.split('x').map(Number);
const loading = args.includes('--loading');
const mobile = args.includes('--mobile');
if (!out || !(width > 0) || !(height > 0)) {
  console.error('usage: node tests/web/screenshot.mjs OUT.png [SITE] [--size WxH] [--loading] [--mobile]');
  process.exit(2);
}

async function press(page, where) {
  const before = await page.evaluate(() => window.ardessa.audio.started.length);
  const [x, y] = await toPage(page, where);
  if (mobile) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await page.waitForFunction((n) => window.ardessa.audio.started.length > n, { timeout: 5000, polling: 20 }, before);
}

const onScreen = (page, name) =>
  page.waitForFunction((n) => window.ardessa && window.ardessa.screen === n &&
                       window.ardessa.frames.whole + window.ardessa.frames.part > 0, { timeout: 20000, polling: 20 }, name);

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ardessa-shot-'));
  const site = await serve(siteDir);
  const flags = ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-gpu',
                 '--mute-audio', '--hide-scrollbars'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.ARDESSA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: flags,
    defaultViewport: { width, height, hasTouch: mobile, isMobile: mobile },
  });
  try {
    const page = await browser.newPage();
    if (loading) {
      // A slow line: the bar is caught part of the way.
      const cdp = await page.createCDPSession();
      await cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 80, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
      await page.goto(site.url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => Number(document.getElementById('loading').getAttribute('aria-valuenow')) >= 30,
                                 { timeout: 30000, polling: 20 });
      await page.screenshot({ path: out });
      return;
    }
    // A new player, seed 5: seven marks on a bet of three, three of them hit.
    await page.goto(site.url + '?seed=5');
    await onScreen(page, 'GameStart');
    if (mobile && height > width) {
      // A phone held upright shows the prompt to turn it, over the game.
      await sleep(500);
      await page.screenshot({ path: out });
      return;
    }
    await press(page, at.play);
    await onScreen(page, 'StatsRoom');
    await sleep(500);
    const [wx, wy] = await toPage(page, at.welcome);
    await page.mouse.click(wx, wy);
    await sleep(500);
    await press(page, at.playKeno);
    await onScreen(page, 'ClassicRoom');
    await sleep(500);
    for (let i = 0; i < 3; i++) await press(page, at.betOne);
    for (const k of [1, 14, 27, 34, 55, 68, 73]) await press(page, at.tile(k));
    const before = await page.evaluate(() => window.ardessa.audio.started.length);
    await press(page, at.start);
    await page.waitForFunction((n) => window.ardessa.audio.started.slice(n).some((s) =>
      ['Win', 'Lose', 'WinJackpot'].includes(s.name)), { timeout: 60000, polling: 50 }, before);
    await sleep(4000); // past the celebration
    await page.screenshot({ path: out });
  } finally {
    await browser.close();
    await site.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
