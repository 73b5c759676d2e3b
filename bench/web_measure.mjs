// Measures the browser build in headless Chromium (the system's, driven by
// tests/web's puppeteer-core): the wasm's size, how soon the first frame is
// on view after navigation (first visits on fresh profiles, and reloads
// served by the offline copy), and the frames at rest and during a draw.
// Prints a Markdown table of medians (and ranges) for docs/web.md.
//
//   node bench/web_measure.mjs [SITE] [--runs N] [--seconds S]
//   taskset -c 0,1 node bench/web_measure.mjs      # as on a two-core machine
//   node bench/web_measure.mjs --walks old=DIR new=DIR [--runs N]
//
// With --walks, only the walk below, on each site in turn (old, new, old,
// new, ...: the machine's load falls on both alike), N times each: the
// frames and the main thread side by side, and the mirror's share of the
// main thread where the site reports it.
//
// Needs scripts/test-web (or scripts/web --build-only and npm ci in
// tests/web) to have run first.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

import { serve } from '../tests/web/server.mjs';
import { at, sleep, toPage } from '../tests/web/places.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.join(here, '../tests/web/package.json'))('puppeteer-core');

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 7));
const seconds = 1000 * Number(option('--seconds', 3));
const walksOnly = args.includes('--walks');
const positional = args.filter((a, i) => !a.startsWith('--') && (!args[i - 1]?.startsWith('--') || args[i - 1] === '--walks'));
const siteDir = path.resolve(positional.find((a) => !a.includes('=')) || path.join(here, '../build-web/site'));
// name=DIR, for --walks: a site's own folder (its build-web/site).
const namedSites = positional.filter((a) => a.includes('=')).map((a) => {
  const [name, dir] = a.split('=');
  return { name, dir: path.resolve(dir) };
});
const browserPath = process.env.ARDESSA_CHROMIUM || '/usr/bin/chromium';

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const range = (xs, digits = 0) =>
  `${median(xs).toFixed(digits)} (${Math.min(...xs).toFixed(digits)} to ${Math.max(...xs).toFixed(digits)})`;

const profiles = [];
async function launch() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ardessa-bench-'));
  profiles.push(dir);
  const flags = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                 '--disable-gpu', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: dir, args: flags,
                            defaultViewport: { width: 1280, height: 720 } });
}

async function onScreen(page, name, timeout = 20000) {
  await page.waitForFunction((n) => window.ardessa && window.ardessa.screen === n &&
                             window.ardessa.frames.whole + window.ardessa.frames.part > 0,
                             { timeout, polling: 20 }, name);
}
const firstFrameMs = (page) =>
  page.evaluate(() => performance.getEntriesByName('ardessa-first-frame')[0].startTime);

async function press(page, where) {
  const before = await page.evaluate(() => window.ardessa.audio.started.length);
  await page.mouse.click(...(await toPage(page, where)));
  await page.waitForFunction((n) => window.ardessa.audio.started.length > n, { timeout: 5000, polling: 20 }, before);
}

// Frames shown over `ms` (by kind) and the game frames run, with the main
// thread's busy time (Chromium's own TaskDuration), per second, and the
// page's time on its mirror (the game's side, building and comparing the
// tree, and the page's, making its elements), where the site counts it.
async function framesOver(page, ms) {
  const probe = () => ({ ...window.ardessa.frames, t: performance.now(),
                         mirror: Module._ardessa_web_mirror_ms && window.ardessa.mirror
                           ? Module._ardessa_web_mirror_ms() + window.ardessa.mirror.ms : null,
                         updates: window.ardessa.mirror ? window.ardessa.mirror.updates : null });
  const m0 = await page.metrics();
  const a = await page.evaluate(probe);
  await sleep(ms);
  const b = await page.evaluate(probe);
  const m1 = await page.metrics();
  const s = (b.t - a.t) / 1000;
  const busyMs = 1000 * (m1.TaskDuration - m0.TaskDuration);
  return {
    mirrorShare: a.mirror === null ? null : (100 * (b.mirror - a.mirror)) / busyMs,
    mirrorPerFrame: a.mirror === null ? null : (b.mirror - a.mirror) / Math.max(1, b.run - a.run),
    updates: a.updates === null ? null : (b.updates - a.updates) / s,
    run: (b.run - a.run) / s,
    drawn: (b.whole - a.whole + b.part - a.part) / s,
    part: (b.part - a.part) / s,
    whole: (b.whole - a.whole) / s,
    unchanged: (b.unchanged - a.unchanged) / s,
    busy: (100 * (m1.TaskDuration - m0.TaskDuration)) / s,
  };
}

let version = '';
async function walk(site, ms) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(site.url + '?seed=3');
    await onScreen(page, 'GameStart');
    const out = {};
    await sleep(2000);
    out.title = await framesOver(page, ms);
    await press(page, at.play);
    await onScreen(page, 'StatsRoom');
    await sleep(1000);
    await page.mouse.click(...(await toPage(page, at.welcome))); // the welcome message
    await sleep(1000);
    out.stats = await framesOver(page, ms);
    await press(page, at.playKeno);
    await onScreen(page, 'ClassicRoom');
    await sleep(1500);
    out.game = await framesOver(page, ms);
    await press(page, at.betMax);
    for (let k = 1; k <= 10; k++) await press(page, at.tile(k));
    while (!/^speedpick=3$/m.test(await page.evaluate(() => FS.readFile('/ardessa/savedata.ini', { encoding: 'utf8' }))))
      await press(page, at.speed);
    await sleep(1000);
    await press(page, at.start);
    await sleep(500);
    out.draw = await framesOver(page, 4100);
    await sleep(2000);
    out.after = await framesOver(page, ms);
    return out;
  } finally {
    await browser.close();
  }
}

// The walk on each named site in turn, `runs` times: the busy main thread
// side by side.
async function walksSideBySide() {
  const served = [];
  for (const n of namedSites) served.push({ ...n, site: await serve(n.dir), walks: [] });
  try {
    for (let i = 0; i < runs; i++)
      for (const s of served) {
        s.walks.push(await walk(s.site, seconds));
        process.stderr.write(`${s.name} ${i + 1}/${runs}\n`);
      }
  } finally {
    for (const s of served) await s.site.close();
    for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
  }
  const of = (s, screen, what) => s.walks.map((w) => w[screen][what]);
  console.log(`${os.cpus().length} cores on the machine, ${os.availableParallelism?.() ?? '?'} usable; ${runs} walks ` +
              `of each site, alternating; ${version}; medians (range)\n`);
  console.log(`| | ${served.map((s) => s.name).join(' | ')} |\n|---|${served.map(() => '---').join('|')}|`);
  for (const [screen, label] of [['title', 'title screen at rest'], ['stats', 'statistics screen at rest'],
                                 ['game', 'game screen at rest, before a bet'], ['draw', 'a ten-spot draw at the fastest speed'],
                                 ['after', 'game screen at rest after the draw']]) {
    const cells = (what, f) => served.map((s) => (of(s, screen, what).some((v) => v === null) ? '-' : f(of(s, screen, what))));
    console.log(`| ${label}: main thread busy, % of a core | ${cells('busy', (v) => range(v, 1)).join(' | ')} |`);
    console.log(`| ${label}: game frames run a second | ${cells('run', (v) => range(v, 1)).join(' | ')} |`);
    console.log(`| ${label}: the mirror's share of the main thread, % | ${cells('mirrorShare', (v) => range(v, 1)).join(' | ')} |`);
    console.log(`| ${label}: the mirror's time a frame, ms | ${cells('mirrorPerFrame', (v) => range(v, 3)).join(' | ')} |`);
    console.log(`| ${label}: the mirror's updates a second | ${cells('updates', (v) => range(v, 1)).join(' | ')} |`);
  }
}

async function main() {
  if (walksOnly) {
    const b = await launch();
    version = await b.version();
    await b.close();
    return walksSideBySide();
  }
  const wasm = fs.readFileSync(path.join(siteDir, 'game.wasm'));
  const js = fs.readFileSync(path.join(siteDir, 'game.js'));
  const gz = (b) => zlib.gzipSync(b, { level: 9 }).length;
  const rows = [];
  rows.push(['game.wasm, bytes (gzipped)', `${wasm.length} (${gz(wasm)})`, 'at most 600 KB gzipped']);
  rows.push(['game.js, bytes (gzipped)', `${js.length} (${gz(js)})`, '']);

  const site = await serve(siteDir);
  try {
    // First visits: a fresh profile each, nothing cached.
    const cold = [];
    for (let i = 0; i < runs; i++) {
      const browser = await launch();
      try {
        const page = await browser.newPage();
        await page.goto(site.url + '?seed=3');
        await onScreen(page, 'GameStart');
        cold.push(await firstFrameMs(page));
      } finally {
        await browser.close();
      }
    }
    rows.push(['first frame after navigation, first visit, ms', range(cold), 'within 1000']);

    // Reloads once the offline copy is in: the service worker serves all.
    const browser = await launch();
    version = await browser.version();
    try {
      const page = await browser.newPage();
      await page.goto(site.url + '?seed=3');
      await onScreen(page, 'GameStart');
      await page.waitForFunction(() => window.ardessa.offlineReady, { timeout: 30000, polling: 50 });
      const warm = [];
      for (let i = 0; i < runs; i++) {
        await page.reload();
        await onScreen(page, 'GameStart');
        warm.push(await firstFrameMs(page));
      }
      rows.push(['first frame after navigation, reload from the offline copy, ms', range(warm), 'within 1000']);

    } finally {
      await browser.close();
    }

    // The walk bench/window_measure.py takes in the window, on a fresh
    // profile each time: each screen at rest, then a ten-spot draw at the
    // fastest speed, then the game screen after it.
    const walks = [];
    for (let i = 0; i < Math.min(runs, 5); i++) walks.push(await walk(site, seconds));
    const of = (screen, what) => walks.map((w) => w[screen][what]);
    for (const [screen, label] of [['title', 'title screen at rest'], ['stats', 'statistics screen at rest'],
                                   ['game', 'game screen at rest, before a bet'], ['draw', 'a ten-spot draw at the fastest speed'],
                                   ['after', 'game screen at rest after the draw']]) {
      rows.push([`${label}: game frames run a second`, range(of(screen, 'run'), 1), '60']);
      rows.push([`${label}: frames drawn a second (in part / whole)`,
                 `${range(of(screen, 'drawn'), 1)} (${median(of(screen, 'part')).toFixed(1)} / ` +
                 `${median(of(screen, 'whole')).toFixed(1)})`, screen === 'draw' ? 'most in part' : 'as the window']);
      rows.push([`${label}: the page's main thread busy, % of a core`, range(of(screen, 'busy'), 1), '']);
    }
  } finally {
    await site.close();
    for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
  }

  console.log(`${os.cpus().length} cores on the machine, ${os.availableParallelism?.() ?? '?'} usable; ${runs} runs; ` +
              `${version}; medians (range)\n`);
  console.log('| | measured | budget |\n|---|---|---|');
  for (const r of rows) console.log(`| ${r.join(' | ')} |`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
