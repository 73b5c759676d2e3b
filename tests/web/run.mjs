// The browser build's tests: the site in build-web/site served on
// 127.0.0.1, played in headless Chromium (the system's, driven by
// puppeteer-core) by clicking and tapping where the controls are on the
// screen, as a player would. Prints one line per test, then
// "N passed, M failed"; exits non-zero on any failure.
//
//   node tests/web/run.mjs [SITE] [--only NAME]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from './server.mjs';
import { at, sleep, toPage } from './places.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const only = args.includes('--only') ? args[args.indexOf('--only') + 1] : null;
const siteDir = path.resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--only') ||
                             path.join(here, '../../build-web/site'));
const browserPath = process.env.ARDESSA_CHROMIUM || findBrowser();

function findBrowser() {
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  return '/usr/bin/chromium';
}

// --- The canvas's places -----------------------------------------------------

const hook = (page) =>
  page.evaluate(() => Object.assign(JSON.parse(JSON.stringify(window.ardessa)), { now: performance.now() }));
const started = (page) => page.evaluate(() => window.ardessa.audio.started.map((s) => s.name));

// Every wait below is for something the page shows, with a bound for a
// fault, not a pace: a busy machine takes seconds where a quiet one takes
// a tenth.
async function waitFor(page, what, fn, arg, timeout = 60000) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
  } catch (e) {
    const h = await hook(page).catch(() => ({}));
    throw new Error(`waited in vain for ${what} (screen ${h.screen}, errors ${JSON.stringify(h.errors)})`);
  }
}

const onScreen = (page, name, timeout) =>
  waitFor(page, 'the screen ' + name, (n) => window.ardessa && window.ardessa.screen === n &&
                                            window.ardessa.frames.whole + window.ardessa.frames.part > 0, name, timeout);

// A press on a control the game accepts: it answers with its sound.
async function press(page, where, how = 'mouse') {
  const before = (await started(page)).length;
  const [x, y] = await toPage(page, where);
  if (how === 'touch') await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await waitFor(page, `the sound of a press at ${where}`, (n) => window.ardessa.audio.started.length > n, before, 30000);
}

// Until the game has run `n` frames in a row that drew nothing: what it
// shows has settled (a screen's way in over, its texts all drawn).
async function atRest(page, n = 10) {
  await page.evaluate(() => (window.restWatch = null));
  await waitFor(page, 'the screen at rest', (n) => {
    const f = window.ardessa.frames;
    const drawn = f.whole + f.part;
    const r = window.restWatch;
    if (!r || r.drawn !== drawn) {
      window.restWatch = { drawn, unchanged: f.unchanged };
      return false;
    }
    return f.unchanged - r.unchanged >= n;
  }, n);
}

// Until the control is on the screen and takes presses, as the page's
// mirror of the screen says.
const pressable = (page, id) =>
  waitFor(page, id + ' to take presses', (id) => {
    const c = document.querySelector('#mirror [data-id="' + id + '"]');
    return !!c && c.getAttribute('aria-disabled') !== 'true';
  }, id);

// Until the game has run `n` more frames, drawn or not: time enough for a
// press to have done whatever it does, counted in the game's frames.
async function framesPass(page, n = 10) {
  const f = (await hook(page)).frames;
  await waitFor(page, `${n} more frames`, (n) => window.ardessa.frames.unchanged + window.ardessa.frames.whole +
                window.ardessa.frames.part >= n, f.unchanged + f.whole + f.part + n);
}

// The welcome a new player gets on the statistics screen, closed by a press
// on it (it makes no sound): it is up, then gone, in the page's mirror.
async function closeWelcome(page, how = 'mouse') {
  await waitFor(page, 'the welcome', () => !!document.querySelector('#mirror [data-id="MessageBox"]'));
  const [x, y] = await toPage(page, at.welcome);
  if (how === 'touch') await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await waitFor(page, 'the welcome closed', () => !document.querySelector('#mirror [data-id="MessageBox"]'));
}

// From the title screen to the four-card screen, as a new player, whom the
// statistics screen welcomes first.
async function newPlayerToFourCards(page) {
  await onScreen(page, 'GameStart');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await closeWelcome(page);
  await press(page, at.fourCards);
  await onScreen(page, 'MultiCardRoom');
}

// Polls `read` until `done` holds of what it returns (a minute at most);
// the last value read.
async function readUntil(read, done, what) {
  const deadline = Date.now() + 60000;
  for (;;) {
    const v = await read();
    if (done(v)) return v;
    if (Date.now() > deadline) throw new Error(`waited in vain for ${what}: ${v}`);
    await sleep(50);
  }
}

// The save file as the game holds it, and as IndexedDB holds it.
const saveInMemory = (page) =>
  page.evaluate(() => {
    try {
      return FS.readFile('/ardessa/savedata.ini', { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  });
const saveInStorage = (page, file = '/ardessa/savedata.ini') =>
  page.evaluate(
    (file) =>
      new Promise((resolve) => {
        const open = indexedDB.open('/ardessa');
        open.onerror = () => resolve(null);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
          const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
          get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
          get.onerror = () => resolve(null);
        };
      }),
    file
  );

// The bars' tone as the window takes it: half the alpha-weighted mean colour
// of the background file's bands along the edges the bars meet (its left and
// right ones when `sides`, else its top and bottom), at the file's own pixels.
const barTone = (page, file, sides) =>
  page.evaluate(
    async (file, sides) => {
      const bm = await createImageBitmap(await (await fetch(file)).blob());
      const g = new OffscreenCanvas(bm.width, bm.height).getContext('2d');
      g.drawImage(bm, 0, 0);
      const w = bm.width, h = bm.height, band = Math.max(1, Math.floor(Math.min(w, h) / 64));
      const rects = sides ? [[0, 0, band, h], [w - band, 0, band, h]] : [[0, 0, w, band], [0, h - band, w, band]];
      const sum = [0, 0, 0, 0];
      for (const r of rects) {
        const d = g.getImageData(...r).data;
        for (let i = 0; i < d.length; i += 4) for (let k = 0; k < 4; k++) sum[k] += k < 3 ? d[i + k] * d[i + 3] : d[i + 3];
      }
      return sum.slice(0, 3).map((v) => Math.round(Math.round(v / sum[3]) * 0.5));
    },
    file,
    sides
  );
const canvasPixel = (page, x, y) =>
  page.evaluate((x, y) => Array.from(document.getElementById('game').getContext('2d').getImageData(x, y, 1, 1).data),
                x, y);
const near = (a, b, by = 3) => a.slice(0, 3).every((v, i) => Math.abs(v - b[i]) <= by);

function value(ini, key) {
  const m = new RegExp('^' + key + '=(.*)$', 'm').exec(ini || '');
  return m ? Number(m[1]) : undefined;
}

// --- The browser -------------------------------------------------------------

// Watches what the page does with the browser's own interfaces: sound
// sources really started, and every text drawn on a canvas.
function spy() {
  window.spy = { sources: 0, texts: [] };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    window.spy.sources++;
    return start.apply(this, a);
  };
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    window.spy.texts.push(String(text));
    if (window.spy.texts.length > 2000) window.spy.texts.splice(0, 1000);
    return fillText.call(this, text, ...rest);
  };
}

const profiles = [];
async function launch(profile, viewport = { width: 1280, height: 720 }) {
  const flags = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                 '--disable-gpu', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    userDataDir: profile,
    args: flags,
    defaultViewport: viewport,
  });
  return browser;
}

function newProfile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ardessa-web-'));
  profiles.push(dir);
  return dir;
}

const pages = [];
async function open(browser, url, viewport, before) {
  const page = await browser.newPage();
  pages.push(page);
  if (viewport) await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') console.log('  console: ' + m.text());
  });
  await page.evaluateOnNewDocument(spy);
  await page.goto(url);
  return page;
}

// --- The tests -----------------------------------------------------------------

const tests = [];
const test = (name, fn) => tests.push({ name, fn });
const figures = [];
function check(ok, what) {
  if (!ok) throw new Error(what);
}

let site, main, mainProfile, statsTexts;
// The browser most tests share, with one profile throughout (it holds the
// save and the offline copy).
async function browser() {
  if (!main) {
    mainProfile = mainProfile || newProfile();
    main = await launch(mainProfile);
  }
  return main;
}

test('the first visit shows the title screen quickly', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  const first = await page.evaluate(() => performance.getEntriesByName('ardessa-first-frame')[0].startTime);
  figures.push(`first frame ${first.toFixed(0)} ms after navigation (first visit)`);
  const h = await hook(page);
  check(h.frames.whole >= 1, 'nothing drawn whole');
  check(h.errors.length === 0, 'errors: ' + h.errors.join('; '));
  check(await page.$eval('#loading', (e) => e.classList.contains('gone')), 'the loading screen is still up');
  // Drawn, with the letterbox: the bars beside the 1080 x 720 picture keep
  // half the tone of the background's sides, as in the window.
  const tone = await barTone(page, 'assets/sprites/BgTitle.png', true);
  for (const x of [20, 1260]) {
    const bar = await canvasPixel(page, x, 360);
    check(near(bar, tone), `the bar at x ${x} is ${bar}, not the background's tone ${tone}`);
  }
  const play = await canvasPixel(page, 640, 452);
  check(play[0] > 60, 'the PLAY button is not drawn: ' + play);
  check((await started(page)).includes('BackgroundMusic1'), 'the music was not started');
  await page.close();
});

test('a whole game with the mouse, with its sounds', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  // A press in the bar beside the picture is no touch.
  await page.mouse.click(30, 300);
  await framesPass(page);
  check((await hook(page)).screen === 'GameStart', 'a press in a bar did something');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  check((await hook(page)).audio.state === 'running', 'the sound did not start with the first press');
  await waitFor(page, 'the starting grant', () => /^credit=500$/m.test(FS.readFile('/ardessa/savedata.ini', { encoding: 'utf8' })));
  await closeWelcome(page);
  await press(page, at.playKeno);
  await onScreen(page, 'ClassicRoom');
  await pressable(page, 'BetMax');
  await press(page, at.betMax);
  for (const k of [1, 12, 33, 44, 75]) await press(page, at.tile(k));
  await press(page, at.speed);
  await press(page, at.speed);
  const before = (await started(page)).length;
  await press(page, at.start);
  await waitFor(page, 'the game to settle', (n) => window.ardessa.audio.started.slice(n).some((s) =>
    ['Win', 'Lose', 'WinJackpot'].includes(s.name)), before, 120000);
  const sounds = (await started(page)).slice(before);
  const balls = sounds.filter((s) => s === 'Ding' || s === 'Dong').length;
  check(balls === 20, `${balls} ball sounds, not 20: ${sounds.join(' ')}`);
  check((await page.evaluate(() => window.spy.sources)) > 20, 'Web Audio started too few sounds');
  // Every change reaches IndexedDB, without the page being closed.
  const stored = await readUntil(() => saveInStorage(page),
                                 (v) => value(v, 'wins') === 1 || value(v, 'losses') === 1, 'a settled game in IndexedDB');
  check(value(stored, 'credit') !== 500, 'the game took no stake');
  check(value(stored, 'ball5') !== undefined, 'no five-spot game recorded:\n' + stored);
  const history = await saveInStorage(page, '/ardessa/history.jsonl');
  check(history && history.trim().split('\n').length === 1, 'the recall does not hold the game: ' + history);
  // The same seed draws the same balls as the native build: its simulator's
  // dump of the game's draws (numbers marked by hand do not touch the generator).
  const native = process.env.ARDESSA_SIM;
  check(native && fs.existsSync(native), 'no native ardessa-sim to compare the draw with (ARDESSA_SIM)');
  const nativeDraw = Array.from(execFileSync(native, ['--dump-draws', '1', '--seed', '11']));
  const pageDraw = JSON.parse(history.trim()).drawn;
  check(JSON.stringify(pageDraw) === JSON.stringify(nativeDraw),
        `the page drew ${pageDraw}, the native game ${nativeDraw} for the same seed`);
  check((await saveInMemory(page)) === stored, 'IndexedDB holds another save than the game');
  // The record on the statistics screen.
  await pressable(page, 'HomeButton');
  await press(page, at.home);
  await onScreen(page, 'GameStart');
  await page.evaluate(() => (window.spy.texts = []));
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await atRest(page);
  statsTexts = await page.evaluate(() => Array.from(new Set(window.spy.texts)).sort());
  check(statsTexts.length > 10, 'the statistics screen shows few texts: ' + statsTexts);
  await page.close();
});

test('four cards: one draw for all of them, and one record of every card', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, site.url + '?seed=11');
    await newPlayerToFourCards(page);
    await pressable(page, 'SpeedPick');
    await press(page, at.speed);
    await press(page, at.speed);
    await press(page, at.betOne);
    for (const k of [1, 2]) await press(page, at.tile(k));
    await press(page, at.cardTab(1));
    for (const k of [3, 4, 5]) await press(page, at.tile(k));
    const before = (await started(page)).length;
    await page.keyboard.press('3'); // the third card, by its key
    await waitFor(page, 'the third card by its key', (n) => window.ardessa.audio.started.length > n, before, 30000);
    for (const k of [40, 41]) await press(page, at.tile(k));
    const drawn = (await started(page)).length;
    await press(page, at.start);
    await waitFor(page, 'the game to settle', (n) => window.ardessa.audio.started.slice(n).some((s) =>
      ['Win', 'Lose', 'WinJackpot'].includes(s.name)), drawn, 120000);
    const balls = (await started(page)).slice(drawn).filter((s) => s === 'Ding' || s === 'Dong').length;
    check(balls === 20, `${balls} ball sounds, not 20`);
    const history = await readUntil(() => saveInStorage(page, '/ardessa/history.jsonl'), (v) => !!v,
                                    'the record in IndexedDB');
    const record = JSON.parse(history.trim());
    check(record.cards && record.cards.length === 3, 'the record does not hold the three cards: ' + history);
    check(JSON.stringify(record.cards.map((c) => c.marked)) === '[[1,2],[3,4,5],[40,41]]',
          'the cards were marked otherwise: ' + history);
    const stored = await saveInStorage(page);
    check((value(stored, 'wins') || 0) + (value(stored, 'losses') || 0) === 3, 'the save does not count three games:\n' + stored);
    await page.keyboard.press('Backspace');
    await onScreen(page, 'StatsRoom');
  } finally {
    await browser.close();
  }
});

async function statisticsAfterLoading(browser) {
  const page = await open(browser, site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await atRest(page);
  const texts = await page.evaluate(() => Array.from(new Set(window.spy.texts)).sort());
  const save = await saveInMemory(page);
  await page.close();
  return { texts, save };
}

test('money and statistics survive a reload', async () => {
  check(statsTexts, 'no game was played before');
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  await page.evaluate(() => (window.spy.texts = []));
  await page.reload();
  await onScreen(page, 'GameStart');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await atRest(page);
  const texts = await page.evaluate(() => Array.from(new Set(window.spy.texts)).sort());
  const missing = statsTexts.filter((t) => !texts.includes(t));
  check(missing.length === 0, 'after the reload the statistics lack: ' + missing.join(' | '));
  check(!texts.some((t) => /WELCOME/i.test(t)), 'welcomed as a new player after the reload');
  await page.close();
});

test('money and statistics survive a browser restart', async () => {
  check(statsTexts, 'no game was played before');
  await (await browser()).close();
  main = await launch(mainProfile);
  const { texts, save } = await statisticsAfterLoading(main);
  const missing = statsTexts.filter((t) => !texts.includes(t));
  check(missing.length === 0, 'after the restart the statistics lack: ' + missing.join(' | '));
  check(value(save, 'wins') === 1 || value(save, 'losses') === 1, 'the settled game is gone:\n' + save);
});

test('the multi-card screen keeps its cards and bet in the browser\'s storage across a reload', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, site.url + '?seed=11');
    await newPlayerToFourCards(page);
    await pressable(page, 'BetOne');
    await press(page, at.betOne);
    await press(page, at.betOne);
    for (const k of [6, 21, 72]) await press(page, at.tile(k));
    const kept = await readUntil(() => saveInStorage(page, '/ardessa/cards.ini'), (v) => !!v && /^card1 = 6 21 72$/m.test(v),
                                 'the cards in IndexedDB');
    check(/^bet = 2$/m.test(kept), 'the bet is not kept: ' + kept);
    await page.reload();
    await onScreen(page, 'GameStart');
    await press(page, at.play);
    await onScreen(page, 'StatsRoom');
    await press(page, at.fourCards);
    await onScreen(page, 'MultiCardRoom');
    await pressable(page, 'StartRoll');
    await press(page, at.start);
    const history = await readUntil(() => saveInStorage(page, '/ardessa/history.jsonl'), (v) => !!v,
                                    'the record in IndexedDB');
    const record = JSON.parse(history.trim());
    check(record.bet === 2 && record.cards && JSON.stringify(record.cards.map((c) => c.marked)) === '[[6,21,72]]',
          'START after the reload played other cards: ' + history);
  } finally {
    await browser.close();
  }
});

test('a store that cannot be read is played from memory and left alone', async () => {
  check(statsTexts, 'no game was played before');
  const stored = await (async () => {
    const page = await open(await browser(), site.url + '?seed=11');
    await onScreen(page, 'GameStart');
    const save = await saveInStorage(page);
    await page.close();
    return save;
  })();
  check(value(stored, 'wins') === 1 || value(stored, 'losses') === 1, 'no settled game stored:\n' + stored);
  // The store refuses the page's first opening of it (the read), then works.
  const refuseFirstRead = () => {
    const open = IDBFactory.prototype.open;
    let refused = false;
    IDBFactory.prototype.open = function (name, ...rest) {
      if (!refused && name === '/ardessa') {
        refused = true;
        throw new DOMException('the store is not to be had', 'UnknownError');
      }
      return open.call(this, name, ...rest);
    };
  };
  const page = await open(await browser(), site.url + '?seed=11', undefined, refuseFirstRead);
  await onScreen(page, 'GameStart');
  // Played from memory, as a new player: the grant and the welcome are saved in memory only.
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await waitFor(page, 'the starting grant', () => /^credit=500$/m.test(FS.readFile('/ardessa/savedata.ini', { encoding: 'utf8' })));
  await waitFor(page, 'the store\'s failure said', () => window.ardessa.errors.some((e) => /cannot read the browser storage/.test(e)));
  await atRest(page);
  const errors = (await hook(page)).errors;
  check(errors.some((e) => /cannot read the browser storage/.test(e)), 'nothing said: ' + errors.join('; '));
  check((await saveInStorage(page)) === stored, 'the stored save was replaced:\n' + (await saveInStorage(page)));
  const history = await saveInStorage(page, '/ardessa/history.jsonl');
  check(history && history.trim().split('\n').length === 1, 'the stored recall was replaced: ' + history);
  await page.close();
});

test('it plays with the network cut, after the first visit', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  await waitFor(page, 'the offline copy', () => window.ardessa.offlineReady);
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open('ardessa-' + window.ardessa.version);
    return { names, count: (await cache.keys()).length, files: Object.keys(self.ARDESSA_SITE.files).length };
  });
  check(cached.count >= cached.files, `the cache holds ${cached.count} of ${cached.files} files`);
  await site.close();
  const offline = site;
  try {
    await page.evaluate(() => (window.spy.texts = []));
    await page.reload();
    await onScreen(page, 'GameStart');
    await press(page, at.play);
    await onScreen(page, 'StatsRoom');
    await press(page, at.playKeno);
    await onScreen(page, 'ClassicRoom');
    await press(page, at.betMax);
    const h = await hook(page);
    check(h.errors.length === 0, 'errors offline: ' + h.errors.join('; '));
  } finally {
    site = await serve(siteDir, Number(new URL(offline.url).port));
  }
  await page.close();
});

test('touches work as the mouse does', async () => {
  const browser = await launch(newProfile(), { width: 800, height: 600, hasTouch: true, isMobile: true });
  try {
    const page = await open(browser, site.url + '?seed=5');
    await onScreen(page, 'GameStart');
    // 800 x 600: bars above and below the 800 x 533 picture, in the tone of
    // the background's top and bottom; a tap there is no touch.
    const tone = await barTone(page, 'assets/sprites/BgTitle.png', false);
    for (const y of [10, 590]) {
      const bar = await canvasPixel(page, 400, y);
      check(near(bar, tone), `the bar at y ${y} is ${bar}, not the background's tone ${tone}`);
    }
    await page.touchscreen.tap(400, 10);
    await framesPass(page);
    check((await hook(page)).screen === 'GameStart', 'a tap in a bar did something');
    await press(page, at.play, 'touch');
    await onScreen(page, 'StatsRoom');
    check((await hook(page)).audio.state === 'running', 'the sound did not start with the first tap');
    await closeWelcome(page, 'touch');
    await press(page, at.playKeno, 'touch');
    await onScreen(page, 'ClassicRoom');
    await press(page, at.betMax, 'touch');
    await press(page, at.tile(7), 'touch');
    await press(page, at.tile(8), 'touch');
    const before = (await started(page)).length;
    await press(page, at.start, 'touch');
    await waitFor(page, 'the ball sounds', (n) => window.ardessa.audio.started.slice(n).some((s) =>
      s.name === 'Ding' || s.name === 'Dong'), before, 60000);
    // No scrolling or zooming the page away from the game.
    const moved = await page.evaluate(() => window.scrollX + window.scrollY + (visualViewport.scale - 1));
    check(moved === 0, 'the page moved: ' + moved);
  } finally {
    await browser.close();
  }
});

test('keys, Escape and the browser back gesture', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await page.keyboard.press('Escape');
  await onScreen(page, 'GameStart');
  await press(page, at.info);
  await onScreen(page, 'HelpRoom');
  await page.goBack(); // the browser's back: the game's Back key
  await onScreen(page, 'GameStart');
  check(page.url().startsWith(site.url), 'the back gesture left the page: ' + page.url());
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await press(page, at.playKeno);
  await onScreen(page, 'ClassicRoom');
  await pressable(page, 'BetMax');
  const before = (await started(page)).length;
  await page.keyboard.press('m'); // BET MAX
  await waitFor(page, 'BET MAX by its key', (n) => window.ardessa.audio.started.length > n, before, 30000);
  await page.keyboard.press('Backspace');
  await onScreen(page, 'GameStart');
  // On the title screen Back would close the app: a page cannot, so nothing happens.
  await page.keyboard.press('Escape');
  await framesPass(page);
  check((await hook(page)).screen === 'GameStart', 'Back on the title screen did something');
  await page.close();
});

test('the odds from the help screen, every count of spots, and back', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  await press(page, at.info);
  await onScreen(page, 'HelpRoom');
  await press(page, at.odds);
  await onScreen(page, 'OddsRoom');
  // Each count but the one on view (2) answers a press with its sound.
  for (let spots = 3; spots <= 10; spots++) await press(page, at.oddsSpots(spots));
  // The lit button is the one last pressed: the gold of its face, not the dark of the others.
  await waitFor(page, 'the 10 button lit and the 9 dark', ([lit, dark]) => {
    const c = document.getElementById('game');
    const s = Math.min(c.width / 960, c.height / 640);
    const red = ([x, y]) => c.getContext('2d').getImageData(
      Math.round((c.width - 960 * s) / 2 + (x - 24) * s), Math.round((c.height - 640 * s) / 2 + (y - 12) * s), 1, 1).data[0];
    return red(lit) > red(dark) + 60;
  }, [at.oddsSpots(10), at.oddsSpots(9)]);
  await press(page, at.oddsBack);
  await onScreen(page, 'HelpRoom');
  await press(page, at.odds);
  await onScreen(page, 'OddsRoom');
  await page.keyboard.press('Backspace');
  await onScreen(page, 'HelpRoom');
  const h = await hook(page);
  check(h.errors.length === 0, 'errors: ' + JSON.stringify(h.errors));
  await page.close();
});

test('the numbers drawn, from the recall, and back', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  // A player new to this browser is granted the money and welcomed: come back
  // as a returning one, whom no message greets.
  await readUntil(() => saveInStorage(page), (v) => /^firstlaunch=[1-9]/m.test(v || ''), 'the grant in IndexedDB');
  await page.reload();
  await onScreen(page, 'GameStart');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await press(page, at.statsRecall);
  await onScreen(page, 'RecallRoom');
  await press(page, at.recallNumbers);
  await onScreen(page, 'NumbersRoom');
  await press(page, at.numbersBack);
  await onScreen(page, 'RecallRoom');
  await press(page, at.recallNumbers);
  await onScreen(page, 'NumbersRoom');
  await page.keyboard.press('Backspace');
  await onScreen(page, 'RecallRoom');
  const h = await hook(page);
  check(h.errors.length === 0, 'errors: ' + JSON.stringify(h.errors));
  await page.close();
});

test('MORE GAMES opens nothing: the web has no store', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  const pages = (await (await browser()).pages()).length;
  await press(page, at.moreGames);
  await framesPass(page, 30);
  check((await main.pages()).length === pages, 'a page was opened');
  check((await hook(page)).screen === 'GameStart', 'MORE GAMES left the title screen');
  await page.close();
});

test('only what changed is drawn', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  await press(page, at.info);
  await onScreen(page, 'HelpRoom');
  await atRest(page);
  // Thirty frames more (half a second on a quiet machine, however long
  // they take here): none of them drawn.
  const a = await hook(page);
  await waitFor(page, 'thirty more frames', (n) => window.ardessa.frames.unchanged + window.ardessa.frames.whole +
                window.ardessa.frames.part >= n, a.frames.unchanged + a.frames.whole + a.frames.part + 30);
  const b = await hook(page);
  const rest = b.frames.unchanged - a.frames.unchanged;
  figures.push(`help screen at rest: ${(rest / ((b.now - a.now) / 1000)).toFixed(0)} frames a second unchanged, ` +
               `${b.frames.whole - a.frames.whole + b.frames.part - a.frames.part} drawn`);
  check(b.frames.whole === a.frames.whole && b.frames.part === a.frames.part, 'frames drawn at rest on the help screen');
  // A draw under way changes part of the screen each frame, not all of it.
  await press(page, at.helpBack);
  await onScreen(page, 'GameStart');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  await press(page, at.playKeno);
  await onScreen(page, 'ClassicRoom');
  await press(page, at.betMax);
  await press(page, at.tile(40));
  await press(page, at.tile(41));
  await press(page, at.start);
  // 120 frames of the draw (two seconds on a quiet machine, however long
  // they take here), timed in the page: the frames shown, and the game
  // frames each one followed.
  const shown = await page.evaluate(
    () =>
      new Promise((done) => {
        const log = [];
        const presented = Module.page.presented;
        Module.page.presented = (kind, frames) => {
          log.push([performance.now(), kind, frames]);
          presented(kind, frames);
          if (log.length === 120) {
            Module.page.presented = presented;
            done(log);
          }
        };
      })
  );
  const seconds = (shown[shown.length - 1][0] - shown[0][0]) / 1000;
  const ran = shown.slice(1).reduce((n, e) => n + e[2], 0);
  const count = (kind) => shown.filter((e) => e[1] === kind).length;
  const part = count(1), whole = count(2), same = count(0);
  figures.push(`a draw under way: ${(ran / seconds).toFixed(1)} game frames a second; of ${shown.length} frames ` +
               `shown in ${seconds.toFixed(1)} s, ${part} drawn in part, ${whole} whole, ${same} unchanged`);
  check(part > whole, `${part} frames drawn in part, ${whole} whole`);
  await page.close();
});

test('hidden, the page pauses the sound; shown again, it plays on', async () => {
  const page = await open(await browser(), site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  await press(page, at.play);
  await onScreen(page, 'StatsRoom');
  const setHidden = (hidden) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  await waitFor(page, 'the sound paused', () => window.ardessa.audio.state === 'suspended');
  await setHidden(false);
  await waitFor(page, 'the sound back', () => window.ardessa.audio.state === 'running');
  await page.close();
});

test('a change made while a copy to IndexedDB is in flight is kept when the page closes', async () => {
  const browser = await launch(newProfile());
  let page = await open(browser, site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  // From now on no copy to IndexedDB by FS.syncfs ever ends, as a slow one
  // cut off by the page's closing: only what the page writes at once as it
  // closes can keep the changes.
  await page.evaluate(() => {
    const real = FS.syncfs;
    FS.syncfs = function (populate, done) {
      if (!populate) return;
      return real.call(this, populate, done);
    };
  });
  await press(page, at.music); // the copy of this change hangs
  await press(page, at.sound); // a change while that copy is in flight
  const want = await saveInMemory(page);
  check(value(want, 'music') === 2 && value(want, 'sound') === 2, 'the changes were not made:\n' + want);
  // Closing with the unload handlers run returns before the page is gone:
  // the next visit must not find it still open, holding the save.
  const closed = new Promise((resolve) => page.once('close', resolve));
  await page.close({ runBeforeUnload: true });
  await Promise.race([closed, new Promise((resolve) => setTimeout(resolve, 60000))]);
  check(page.isClosed(), 'the page did not close');
  page = await open(browser, site.url + '?seed=11');
  await onScreen(page, 'GameStart');
  const stored = await saveInStorage(page);
  check(value(stored, 'sound') === 2, 'the change made during the copy was lost:\n' + stored);
  check(value(stored, 'music') === 2, 'the change whose copy hung was lost:\n' + stored);
  await page.close();
  await browser.close();
});

test('a second tab leaves the save alone', async () => {
  const first = await open(await browser(), site.url);
  await onScreen(first, 'GameStart');
  const second = await open(await browser(), site.url);
  await waitFor(second, 'the message', () => /already open/.test(document.getElementById('message').textContent));
  check((await second.evaluate(() => typeof FS)) === 'undefined', 'the second tab started the game');
  await second.close();
  await first.close();
});

// --- Everyone can play: the mirror, the audits, a phone --------------------------

const axeSource = fs.readFileSync(path.join(here, 'node_modules/axe-core/axe.min.js'), 'utf8');
async function axeViolations(page) {
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map((v) => v.id + ' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')');
  });
}

// Every control in Chromium's accessibility tree has a name and a role.
async function namedControls(page) {
  const snap = await page.accessibility.snapshot({ interestingOnly: true });
  const controls = [];
  const walk = (n) => {
    if (['button', 'switch', 'togglebutton', 'checkbox'].includes(n.role)) controls.push(n);
    for (const c of n.children || []) walk(c);
  };
  walk(snap);
  const unnamed = controls.filter((c) => !c.name || !c.name.trim());
  return { count: controls.length, unnamed };
}

const mirrored = (page, id) =>
  waitFor(page, 'the mirror of ' + id, (id) => !!document.querySelector('#mirror [data-id="' + id + '"]'), id);

// Focus a control of the mirror and press it with a key, as a screen
// reader's user does: no canvas click.
async function pressInMirror(page, id, key = 'Enter') {
  await mirrored(page, id);
  await page.focus('#mirror [data-id="' + id + '"]');
  await page.keyboard.press(key);
}

function phoneSpies() {
  window.phone = { wakeRequests: 0, wakeReleases: 0, vibrations: [] };
  navigator.vibrate = (ms) => (window.phone.vibrations.push(ms), true);
  Object.defineProperty(navigator, 'wakeLock', {
    value: {
      request: async () => {
        window.phone.wakeRequests++;
        const lock = new EventTarget();
        lock.release = async () => {
          window.phone.wakeReleases++;
          lock.dispatchEvent(new Event('release'));
        };
        return lock;
      },
    },
  });
}

test('a whole game through the mirror alone, heard from the live region, with no axe violations', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, site.url + '?seed=11', undefined, phoneSpies);
    await onScreen(page, 'GameStart');
    const audits = [];
    const audit = async (what) => {
      const v = await axeViolations(page);
      if (v.length) audits.push(what + ': ' + v.join('; '));
      const { count, unnamed } = await namedControls(page);
      check(count > 0, what + ': no control in the accessibility tree');
      check(unnamed.length === 0, what + ': controls without a name: ' + JSON.stringify(unnamed));
      return count;
    };
    await mirrored(page, 'Play');
    await audit('title screen');
    await pressInMirror(page, 'Play');
    await onScreen(page, 'StatsRoom');
    await mirrored(page, 'MessageBox');
    // The welcome takes the focus as it opens, and is modal to the reader.
    await waitFor(page, 'the focus in the welcome', () => !!document.activeElement.closest('[role="dialog"][aria-modal="true"]'));
    await audit('statistics with the welcome');
    await pressInMirror(page, 'MessageBox');
    await waitFor(page, 'the welcome closed', () => !document.querySelector('#mirror [data-id="MessageBox"]'));
    await audit('statistics');
    // The chosen credit value: checked in its radio group, not disabled.
    const value = await page.evaluate(() => {
      const el = document.querySelector('#mirror [role="radiogroup"] [data-id="De1"]');
      return el && { checked: el.getAttribute('aria-checked'), disabled: el.getAttribute('aria-disabled'), stop: el.tabIndex };
    });
    check(value && value.checked === 'true' && value.disabled === null && value.stop === 0,
          'the chosen credit value: ' + JSON.stringify(value));
    await pressInMirror(page, 'MultiCardButton');
    await onScreen(page, 'MultiCardRoom');
    await mirrored(page, 'CardTab1');
    await audit('four cards');
    await pressInMirror(page, 'MultiCardBack');
    await onScreen(page, 'StatsRoom');
    await pressInMirror(page, 'Go');
    await onScreen(page, 'ClassicRoom');
    await mirrored(page, 'Normal1');
    const onGame = await audit('game screen');
    check(onGame >= 80 + 9, `only ${onGame} controls on the game screen`);
    // BET MAX and then number 1 pressed within one task, so within one
    // frame of the game: each press acts on its own control.
    await page.evaluate(() => {
      const key = (k) => window.dispatchEvent(new KeyboardEvent('keydown', { key: k }));
      document.querySelector('#mirror [data-id="BetMax"]').focus();
      key('Enter');
      document.querySelector('#mirror [data-id="Normal1"]').focus();
      key(' ');
    });
    // The other numbers by the arrows, pressed without a pause: Right,
    // Space... The page's focus follows the game's and never pulls it back.
    for (let i = 0; i < 9; i++) {
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Space');
    }
    await waitFor(page, 'ten marks', () => /MARKED 10/.test(document.getElementById('mirror').textContent));
    const pressed = await page.$$eval('#mirror [aria-pressed="true"]', (els) => els.map((e) => e.textContent));
    check(JSON.stringify(pressed) === JSON.stringify(['1', '2', '3', '4', '5', '6', '7', '8', '9', '10']), 'marked: ' + pressed);
    // Typed on the board, 3 then 7 reach 37.
    await page.keyboard.press('3');
    await page.keyboard.press('7');
    await waitFor(page, 'the focus on 37', () => document.activeElement && document.activeElement.dataset.id === 'Normal37');
    const before = (await hook(page)).said.length;
    await pressInMirror(page, 'StartRoll');
    await waitFor(page, 'the result said', (n) => window.ardessa.said.slice(n).some((s) => / hit, /.test(s.text)),
                  before, 120000);
    const said = (await hook(page)).said.slice(before).map((s) => s.text);
    const balls = said.filter((t) => /^Ball \d+ of 20: \d+/.test(t));
    check(balls.length === 20, `${balls.length} balls said: ${said.join(' | ')}`);
    const heard = await page.$eval('#said', (e) => e.textContent);
    check(/ of 10 hit, (you win \d+ credits?|no win)\. Credit \d+/.test(heard), 'the live region holds: ' + heard);
    check(balls.some((t) => /, hit \d+ of 10$/.test(t)), 'no ball said its hits: ' + balls.join(' | '));
    const phone = await page.evaluate(() => window.phone);
    check(phone.wakeRequests >= 1 && phone.wakeReleases >= 1, 'the screen was not kept awake: ' + JSON.stringify(phone));
    await audit('game screen, settled');
    await pressInMirror(page, 'HomeButton');
    await onScreen(page, 'GameStart');
    await pressInMirror(page, 'Info');
    await onScreen(page, 'HelpRoom');
    await mirrored(page, 'Return');
    await audit('help screen');
    await pressInMirror(page, 'OddsButton');
    await onScreen(page, 'OddsRoom');
    await mirrored(page, 'OddsSpots2');
    await audit('the odds');
    await pressInMirror(page, 'OddsSpots10');
    await waitFor(page, 'the odds of ten spots', () =>
      !!document.querySelector('#mirror [role="table"][aria-label="Odds for 10 spots marked"]'));
    await pressInMirror(page, 'OddsBack');
    await onScreen(page, 'HelpRoom');
    await pressInMirror(page, 'Return');
    await onScreen(page, 'GameStart');
    await pressInMirror(page, 'Play');
    await onScreen(page, 'StatsRoom');
    // How much is said: a radio group of the mirror, chosen by the keyboard.
    await waitFor(page, 'the announce choice', () => !!document.querySelector('#mirror .telling[role="radiogroup"]'));
    const group = await page.evaluate(() => {
      const g = document.querySelector('#mirror .telling[role="radiogroup"]');
      return { name: g.getAttribute('aria-label'), options: [...g.querySelectorAll('label')].map((l) => l.textContent),
               checked: g.querySelector('input:checked').value };
    });
    check(JSON.stringify(group) === JSON.stringify({ name: 'Announce', options: ['every ball', 'hits and results', 'results only'],
                                                       checked: '0' }), 'the announce choice: ' + JSON.stringify(group));
    await page.focus('#mirror .telling[role="radiogroup"] input:checked');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    const snap = await page.accessibility.snapshot({ interestingOnly: true });
    const radios = [];
    const walkTree = (n) => {
      if (n.role === 'radio') radios.push(n);
      for (const c of n.children || []) walkTree(c);
    };
    walkTree(snap);
    check(radios.some((r) => r.name === 'results only' && r.checked), 'results only not checked: ' + JSON.stringify(radios));
    const stored = await page.evaluate(() => localStorage.getItem('ardessa-announce'));
    check(stored === '2', 'the choice is not kept: ' + stored);
    const statsText = await page.$eval('#mirror', (e) => e.textContent);
    check(!/\$-/.test(statsText), 'money below zero read as "$-": ' + statsText);
    // Results only: a game says no ball, and its result gives the credit.
    await pressInMirror(page, 'Go');
    await onScreen(page, 'ClassicRoom');
    await pressInMirror(page, 'BetOne', 'Space');
    await waitFor(page, 'a bet', () => /BET [1-9]/.test(document.getElementById('mirror').textContent));
    for (let k = 1; k <= 3; k++) {
      await pressInMirror(page, 'Normal' + k, 'Space');
      await waitFor(page, k + ' marks', (k) => new RegExp('MARKED ' + k).test(document.getElementById('mirror').textContent), k);
    }
    const quiet = (await hook(page)).said.length;
    await pressInMirror(page, 'StartRoll');
    await waitFor(page, 'the result said', (n) => window.ardessa.said.slice(n).some((s) => / hit, /.test(s.text)),
                  quiet, 30000);
    const saidQuiet = (await hook(page)).said.slice(quiet).map((s) => s.text);
    check(!saidQuiet.some((t) => /^Ball /.test(t)), 'results only said balls: ' + saidQuiet.join(' | '));
    check(saidQuiet.some((t) => / hit, .*\. Credit \d+/.test(t)), 'the result without the credit: ' + saidQuiet.join(' | '));
    await pressInMirror(page, 'HomeButton');
    await onScreen(page, 'GameStart');
    await pressInMirror(page, 'Play');
    await onScreen(page, 'StatsRoom');
    await pressInMirror(page, 'RecallButton');
    await onScreen(page, 'RecallRoom');
    await mirrored(page, 'RecallBack');
    await audit('game recall');
    await pressInMirror(page, 'NumbersButton');
    await onScreen(page, 'NumbersRoom');
    await mirrored(page, 'NumbersBack');
    await audit('the numbers drawn');
    check(audits.length === 0, 'axe: ' + audits.join(' / '));
  } finally {
    await browser.close();
  }
});

// The roles and names of Chromium's accessibility tree, as a screen reader gets them.
async function axNodes(page) {
  const snap = await page.accessibility.snapshot({ interestingOnly: false, root: await page.$('#mirror') });
  const out = [];
  const walk = (n, depth) => {
    out.push({ role: n.role, name: n.name || '', depth, children: (n.children || []).length, checked: n.checked });
    for (const c of n.children || []) walk(c, depth + 1);
  };
  if (snap) walk(snap, 0);
  return out;
}
const mirrorText = (page) => page.$eval('#mirror', (e) => e.textContent);

test('the odds, the cards\' pays, the numbers drawn and AUTO\'s offer read right, with no axe violations', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await open(browser, site.url + '?seed=11');
    await onScreen(page, 'GameStart');
    const audits = [];
    const audit = async (what) => {
      const v = await axeViolations(page);
      if (v.length) audits.push(what + ': ' + v.join('; '));
    };
    // The odds of ten spots: a table, its headings, a row for each count of hits.
    await pressInMirror(page, 'Info');
    await onScreen(page, 'HelpRoom');
    await pressInMirror(page, 'OddsButton');
    await onScreen(page, 'OddsRoom');
    await pressInMirror(page, 'OddsSpots10');
    await waitFor(page, 'the table of ten spots', () =>
      !!document.querySelector('#mirror [role="table"][aria-label="Odds for 10 spots marked"]'));
    const odds = await axNodes(page);
    const tables = odds.filter((n) => n.role === 'table');
    check(tables.length === 1 && tables[0].name === 'Odds for 10 spots marked', 'the odds table: ' + JSON.stringify(tables));
    const heads = odds.filter((n) => n.role === 'columnheader').map((n) => n.name);
    check(JSON.stringify(heads) === '["Hits","Pays","Chance"]', 'the headings: ' + heads);
    const rows = odds.filter((n) => n.role === 'row');
    check(rows.length >= 9 && rows.slice(1).every((r) => r.children === 3), `${rows.length} rows: ` + JSON.stringify(rows));
    const cells = odds.filter((n) => n.role === 'cell').map((n) => n.name);
    check(cells.length >= 24 && cells.includes('nothing') && cells.some((c) => / times the bet$/.test(c)) &&
          cells.some((c) => /^1 in /.test(c)), 'the cells: ' + cells.join(' | '));
    await audit('the odds of ten spots');
    await pressInMirror(page, 'OddsBack');
    await onScreen(page, 'HelpRoom');
    await pressInMirror(page, 'Return');
    await onScreen(page, 'GameStart');
    // The statistics in words.
    await pressInMirror(page, 'Play');
    await onScreen(page, 'StatsRoom');
    await pressInMirror(page, 'MessageBox');
    await waitFor(page, 'the welcome closed', () => !document.querySelector('#mirror [data-id="MessageBox"]'));
    const stats = await mirrorText(page);
    check(/Games won: no games yet/.test(stats) && /Ten-spot games: none played yet/.test(stats) &&
          !/:M10|ALMOST|:MARK|%/.test(stats), 'the statistics read: ' + stats);
    // Every dealt card's pays, each saying whose they are.
    await pressInMirror(page, 'MultiCardButton');
    await onScreen(page, 'MultiCardRoom');
    await mirrored(page, 'CardTab1');
    await pressInMirror(page, 'BetOne', 'Space');
    const dealt = await page.$$eval('#mirror [data-id^="CardTab"]', (els) => els.length);
    check(dealt >= 2, dealt + ' cards dealt');
    for (let c = 1; c <= dealt; c++) {
      await pressInMirror(page, 'CardTab' + c, 'Space');
      await waitFor(page, 'card ' + c + ' on the board', (c) =>
        document.querySelector('#mirror [data-id="CardTab' + c + '"]').getAttribute('aria-checked') === 'true', c);
      for (let k = 1; k <= 3; k++) {
        await pressInMirror(page, 'Normal' + (c * 3 + k), 'Space');
        await waitFor(page, 'a mark', (id) => document.querySelector('#mirror [data-id="' + id + '"]').getAttribute('aria-pressed') === 'true',
                      'Normal' + (c * 3 + k));
      }
      await waitFor(page, 'card ' + c + '\'s pays', (c) => new RegExp('3 hits: card ' + c + ' pays \\d+').test(
        document.getElementById('mirror').textContent), c);
    }
    await audit('several cards marked, with their pays');
    await pressInMirror(page, 'MultiCardBack');
    await onScreen(page, 'StatsRoom');
    // AUTO's offer: the focus goes into it as it opens, and back to AUTO.
    await pressInMirror(page, 'Go');
    await onScreen(page, 'ClassicRoom');
    await pressInMirror(page, 'BetOne', 'Space');
    for (let k = 1; k <= 2; k++) {
      await pressInMirror(page, 'Normal' + k, 'Space');
      await waitFor(page, k + ' marks', (k) => new RegExp('MARKED ' + k).test(document.getElementById('mirror').textContent), k);
    }
    await pressInMirror(page, 'SpeedPick', 'Space');
    await pressInMirror(page, 'SpeedPick', 'Space');
    let before = (await hook(page)).said.length;
    await pressInMirror(page, 'StartRoll');
    await waitFor(page, 'the result said', (n) => window.ardessa.said.slice(n).some((s) => / hit, /.test(s.text)), before, 120000);
    await pressable(page, 'AutoPlay');
    await pressInMirror(page, 'AutoPlay');
    await waitFor(page, 'the focus in the offer', () => document.activeElement && document.activeElement.dataset.id === 'Auto5');
    const order = await page.$$eval('#mirror [data-id]', (els) => els.map((e) => e.dataset.id));
    const autoAt = order.indexOf('AutoPlay');
    check(['Auto5', 'Auto10', 'Auto25', 'Auto50'].every((id) => order.indexOf(id) > autoAt && order.indexOf(id) <= autoAt + 4) &&
          order.indexOf('Normal80') < autoAt, 'the offer is read elsewhere: ' + order.join(' '));
    await audit('AUTO\'s offer');
    before = (await hook(page)).said.length;
    await page.keyboard.press('Enter');
    await waitFor(page, 'autoplay under way', (n) => window.ardessa.said.slice(n).some((s) => /^Autoplay: 5 games$/.test(s.text)), before);
    await waitFor(page, 'the focus back on AUTO', () => document.activeElement && document.activeElement.dataset.id === 'AutoPlay');
    // Back during autoplay: what came of the game under way, and of autoplay, is said.
    before = (await hook(page)).said.length;
    await page.keyboard.press('Escape');
    await onScreen(page, 'GameStart');
    await waitFor(page, 'autoplay\'s end said', (n) => window.ardessa.said.slice(n).some((s) => /^Autoplay (stopped|over)/.test(s.text)),
                  before);
    const heard = (await hook(page)).said.slice(before).map((s) => s.text);
    const game = (await hook(page)).said.slice(0, before).map((s) => s.text);
    // Left in its draw, the game says so; left between games, the last result was said.
    check(heard.some((t) => /^Game left at ball \d+ of 20: nothing paid, the stake is spent\. Credit \d+$/.test(t)) ||
          / hit, /.test(game[game.length - 1]), 'what came of the game: ' + heard.join(' | '));
    // The numbers drawn, each with its count against a fair draw.
    await pressInMirror(page, 'Play');
    await onScreen(page, 'StatsRoom');
    await pressInMirror(page, 'RecallButton');
    await onScreen(page, 'RecallRoom');
    await pressInMirror(page, 'NumbersButton');
    await onScreen(page, 'NumbersRoom');
    await mirrored(page, 'NumbersBack');
    const numbers = await page.$$eval('#mirror section[aria-label="The 80 numbers"] p', (els) => els.map((e) => e.textContent));
    check(numbers.length === 80 && numbers.every((t, i) => new RegExp('^' + (i + 1) + ': drawn \\d+ times?, (as|more than|fewer than) expected$').test(t)),
          'the numbers drawn: ' + numbers.join(' | '));
    await audit('the numbers drawn');
    check(audits.length === 0, 'axe: ' + audits.join(' / '));
  } finally {
    await browser.close();
  }
});

test('a phone: zoom allowed, the picture clear of the notch, a prompt upright, installable', async () => {
  const browser = await launch(newProfile(), { width: 844, height: 390, hasTouch: true, isMobile: true });
  try {
    const page = await open(browser, site.url + '?seed=5');
    await onScreen(page, 'GameStart');
    const viewport = await page.$eval('meta[name=viewport]', (m) => m.content);
    check(!/user-scalable|maximum-scale/.test(viewport) && /viewport-fit=cover/.test(viewport), viewport);
    const touch = await page.evaluate(() => [getComputedStyle(document.documentElement).touchAction,
                                             getComputedStyle(document.body).touchAction]);
    check(touch.every((t) => t !== 'none'), 'the page stops a pinch: ' + touch);
    check((await page.$eval('#turn', (e) => getComputedStyle(e).display)) === 'none', 'the prompt shows in landscape');
    // The places of the controls, in CSS pixels, for the record.
    const sizes = await page.evaluate(() => window.ardessa.access.nodes.filter((n) => n.id).map((n) => n.box));
    const scale = await page.evaluate(() => document.getElementById('game').getBoundingClientRect().height / 640);
    const smallest = sizes.map((b) => Math.min(b[2] - b[0], b[3] - b[1]) * scale).sort((a, b) => a - b)[0];
    figures.push(`844 x 390: the smallest control on the title screen is ${smallest.toFixed(1)} CSS px across`);
    await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
    await waitFor(page, 'the prompt to turn', () => getComputedStyle(document.getElementById('turn')).display === 'flex');
    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
    await waitFor(page, 'the offline copy', () => window.ardessa.offlineReady);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'installability: ' + JSON.stringify(installabilityErrors));
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0, 'manifest: ' + JSON.stringify(manifest.errors));
  } finally {
    await browser.close();
  }
});

test('less motion, when the system asks for it', async () => {
  const browser = await launch(newProfile());
  try {
    const page = await browser.newPage();
    pages.push(page);
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await page.goto(site.url + '?seed=11');
    await onScreen(page, 'GameStart');
    check((await page.evaluate(() => Module.arguments)).includes('--reduced-motion'), 'the game was not told');
  } finally {
    await browser.close();
  }
});

// --- Running them -------------------------------------------------------------

async function main_() {
  if (!fs.existsSync(path.join(siteDir, 'game.wasm'))) {
    console.error(`no site in ${siteDir}: build it first (scripts/web --build-only)`);
    process.exit(2);
  }
  site = await serve(siteDir);
  let passed = 0, failed = 0;
  for (const t of tests) {
    if (only && !new RegExp(only).test(t.name)) continue;
    const t0 = Date.now();
    try {
      await t.fn();
      passed++;
      console.log(`ok   ${t.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${t.name}: ${e.message}`);
    }
    // A test that failed half-way leaves no page behind (it would hold the save's lock).
    for (const p of pages.splice(0)) if (!p.isClosed()) await p.close().catch(() => {});
  }
  if (main) await main.close().catch(() => {});
  await site.close();
  for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
  for (const f of figures) console.log('  ' + f);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed > 0 ? 1 : 0);
}

main_().catch((e) => {
  console.error(e);
  process.exit(1);
});
