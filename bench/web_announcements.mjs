// Counts what the page's live regions say as a listener plays through the
// mirror alone (the focus and keys, never the canvas): a classic game, a
// game of every card dealt on the multi-card screen, and an autoplay run
// of ten, with each announcement setting, on the same seed. Prints a
// Markdown table for docs/web.md, and with --log every announcement.
//
//   node bench/web_announcements.mjs [SITE] [--seed N] [--log]
//
// Needs scripts/test-web (or scripts/web --build-only and npm ci in
// tests/web) to have run first.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

import { serve } from '../tests/web/server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.join(here, '../tests/web/package.json'))('puppeteer-core');

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const seed = Number(option('--seed', 11));
const log = args.includes('--log');
const siteDir = path.resolve(args.find((a, i) => !a.startsWith('--') && !args[i - 1]?.startsWith('--')) ||
                             path.join(here, '../build-web/site'));
const browserPath = process.env.ARDESSA_CHROMIUM || '/usr/bin/chromium';
const SETTINGS = ['every ball', 'hits and results', 'results only'];

async function launch(profile) {
  const flags = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                 '--disable-gpu', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: profile, args: flags,
                            defaultViewport: { width: 1280, height: 720 } });
}

const wait = (page, what, fn, arg, timeout = 120000) =>
  page.waitForFunction(fn, { timeout, polling: 50 }, arg).catch(() => {
    throw new Error('waited in vain for ' + what);
  });
const onScreen = (page, name) => wait(page, name, (n) => window.ardessa && window.ardessa.screen === n, name);
const saidCount = (page) => page.evaluate(() => window.ardessa.said.length);
const saidSince = (page, n) => page.evaluate((n) => window.ardessa.said.slice(n).map((s) => s.text), n);
const saidSinceHas = (page, n, re, what) =>
  wait(page, what, ([n, re]) => window.ardessa.said.slice(n).some((s) => new RegExp(re).test(s.text)), [n, re]);

// A control of the mirror, focused and pressed by a key, once it takes presses.
async function press(page, id, key = 'Space') {
  await wait(page, id, (id) => {
    const c = document.querySelector('#mirror [data-id="' + id + '"]');
    return !!c && c.getAttribute('aria-disabled') !== 'true';
  }, id);
  await page.focus('#mirror [data-id="' + id + '"]');
  await page.keyboard.press(key);
}
const mirrorHas = (page, re, what) =>
  wait(page, what, (re) => new RegExp(re).test(document.getElementById('mirror').textContent), re);

async function toFastest(page) {
  for (let i = 0; i < 3; i++) {
    const n = await saidCount(page);
    await press(page, 'SpeedPick');
    await saidSinceHas(page, n, '^Speed: ', 'a speed said');
    if ((await saidSince(page, n)).includes('Speed: fast')) return;
  }
}

// Numbers marked by typing them on the board and pressing Space.
async function mark(page, numbers) {
  await page.focus('#mirror [data-id="Normal1"]');
  for (const k of numbers) {
    for (const d of String(k)) await page.keyboard.press(d);
    await wait(page, 'the focus on ' + k, (k) => document.activeElement.dataset.id === 'Normal' + k, k);
    await page.keyboard.press('Space');
    await wait(page, k + ' marked', (k) =>
      document.querySelector('#mirror [data-id="Normal' + k + '"]').getAttribute('aria-pressed') === 'true', k);
    await new Promise((r) => setTimeout(r, 1100)); // the next digits start a number afresh
  }
}

async function session(site, setting) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ardessa-listen-'));
  const browser = await launch(profile);
  const out = {};
  try {
    const page = await browser.newPage();
    await page.goto(site.url + '?seed=' + seed);
    await onScreen(page, 'GameStart');
    await press(page, 'Play');
    await onScreen(page, 'StatsRoom');
    await wait(page, 'the welcome', () => !!document.querySelector('#mirror [data-id="MessageBox"]'));
    await press(page, 'MessageBox', 'Enter');
    await wait(page, 'the setting', () => !!document.querySelector('#mirror .telling input'));
    await page.evaluate((v) => document.querySelector('#mirror .telling input[value="' + v + '"]').click(), setting);
    // The first visit's choice is every ball, kept only once another was chosen.
    await wait(page, 'the setting', (v) => document.querySelector('#mirror .telling input:checked').value === String(v) &&
               (localStorage.getItem('ardessa-announce') || '0') === String(v), setting);

    // A classic game of five spots, bet one.
    await press(page, 'Go');
    await onScreen(page, 'ClassicRoom');
    let n = await saidCount(page);
    await press(page, 'BetOne');
    await toFastest(page);
    await mark(page, [7, 23, 37, 54, 80]);
    let started = await saidCount(page);
    await press(page, 'StartRoll');
    await saidSinceHas(page, started, ' hit, ', 'the result');
    out.classic = { game: await saidSince(page, started), whole: await saidSince(page, n) };

    // Autoplay of ten on the same card.
    started = await saidCount(page);
    await press(page, 'AutoPlay');
    await wait(page, 'the offer', () => document.activeElement && document.activeElement.dataset.id === 'Auto5');
    await press(page, 'Auto10');
    await saidSinceHas(page, started, '^Autoplay (over|stopped)', 'autoplay\'s end');
    out.autoplay = { game: await saidSince(page, started) };
    await press(page, 'HomeButton');
    await onScreen(page, 'GameStart');

    // Every card dealt, five spots each.
    await press(page, 'Play');
    await onScreen(page, 'StatsRoom');
    await press(page, 'MultiCardButton');
    await onScreen(page, 'MultiCardRoom');
    n = await saidCount(page);
    await press(page, 'BetOne');
    const dealt = await page.$$eval('#mirror [data-id^="CardTab"]', (els) => els.length);
    for (let c = 1; c <= dealt; c++) {
      await press(page, 'CardTab' + c);
      await wait(page, 'card ' + c, (c) =>
        document.querySelector('#mirror [data-id="CardTab' + c + '"]').getAttribute('aria-checked') === 'true', c);
      for (let k = 0; k < 5; k++) {
        const id = 'Normal' + (((c - 1) * 5 + k) % 80 + 1);
        await press(page, id);
        await wait(page, id, (id) => document.querySelector('#mirror [data-id="' + id + '"]').getAttribute('aria-pressed') === 'true', id);
      }
    }
    await toFastest(page);
    started = await saidCount(page);
    await press(page, 'StartRoll');
    await saidSinceHas(page, started, '(hit, |paid|No card paid)', 'the cards\' result');
    await new Promise((r) => setTimeout(r, 500));
    out.cards = { dealt, game: await saidSince(page, started), whole: await saidSince(page, n) };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return out;
}

async function main() {
  const site = await serve(siteDir);
  const results = [];
  try {
    for (let i = 0; i < SETTINGS.length; i++) {
      results.push(await session(site, i));
      process.stderr.write(`${SETTINGS[i]} done\n`);
    }
  } finally {
    await site.close();
  }
  const dealt = results[0].cards.dealt;
  console.log(`seed ${seed}; announcements of the live regions, counted from START to the result (from the screen's first change in brackets)\n`);
  console.log(`| | ${SETTINGS.join(' | ')} |\n|---|---|---|---|`);
  console.log(`| a classic game, 5 spots | ${results.map((r) => `${r.classic.game.length} (${r.classic.whole.length})`).join(' | ')} |`);
  console.log(`| a game of ${dealt} cards, 5 spots each | ${results.map((r) => `${r.cards.game.length} (${r.cards.whole.length})`).join(' | ')} |`);
  console.log(`| autoplay of 10, from the count chosen to its end | ${results.map((r) => r.autoplay.game.length).join(' | ')} |`);
  if (log)
    results.forEach((r, i) => {
      console.log(`\n${SETTINGS[i]}:`);
      for (const [what, v] of Object.entries(r)) console.log(`  ${what}:\n    ` + (v.whole || v.game).join('\n    '));
    });
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
