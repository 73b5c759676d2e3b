// The page of the browser build: it loads the game (game.js and game.wasm,
// built from the same C++ as the desktop game) and gives it what a window
// gives the desktop one: a canvas to draw on (Module.page, called through
// src/platform/web/page.cpp), sound, input, and the save folder on
// IndexedDB. Everything the game decides stays in the C++.
'use strict';

(function () {
  const SITE = self.ARDESSA_SITE || { version: 'dev', files: {} };
  // Where the save folder is mounted, and the lock that keeps one copy of
  // the game on it per browser.
  const SAVE_FOLDER = '/ardessa';
  const SAVE_LOCK = 'ardessa-save';
  // Images decoded at once, at most.
  const DECODERS = 16;
  // How long the game's downloads wait for the loading screen's first paint, at most.
  const PAINT_WAIT_MS = 200;
  // How long after the first frame the offline copy is begun.
  const WORKER_DELAY_MS = 3000;

  // The game's module: game.js takes it as it starts (see start()).
  const Module = (window.Module = {});

  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d', { alpha: false });
  const measurer = document.createElement('canvas').getContext('2d');
  const loadingBox = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');

  // What tests read: sounds started, frames shown, saves made, the screen.
  const hook = (window.ardessa = {
    version: SITE.version,
    screen: null,
    firstFrameMs: null,
    frames: { run: 0, unchanged: 0, part: 0, whole: 0 },
    audio: { started: [], state: 'none' },
    saves: 0,
    saveRequests: 0,
    offlineReady: false,
    errors: [],
    // What the game said, the buzzes it asked for, the screen kept awake,
    // and what its screen offers (the mirror's tree).
    said: [],
    // The mirror's updates, and the page's time in them (ms), for the bench.
    mirror: { updates: 0, ms: 0 },
    buzzes: [],
    awake: false,
    access: null,
  });

  function say(text) {
    message.textContent = text;
    loadingBox.classList.remove('gone');
  }

  function warn(text) {
    console.warn('ardessa: ' + text);
    if (hook.errors.length < 100) hook.errors.push(text);
  }

  // --- Loading: what the first frame needs, with a bar ------------------

  const loading = { expected: 0, received: 0, active: true, shown: 0 };

  function showProgress() {
    if (!loading.active || loading.expected <= 0) return;
    const share = Math.min(1, loading.received / loading.expected);
    const pct = Math.max(loading.shown, Math.round(share * 100));
    if (pct === loading.shown) return;
    loading.shown = pct;
    fill.style.transform = 'scaleX(' + pct / 100 + ')';
    loadingBox.setAttribute('aria-valuenow', String(pct));
  }

  // The body of a response, counted on the bar while the game loads.
  function tracked(url, response) {
    if (!loading.active || !response.body) return response;
    const size = SITE.files[url] || Number(response.headers.get('Content-Length')) || 0;
    loading.expected += size;
    showProgress();
    const reader = response.body.getReader();
    const stream = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        loading.received += value.byteLength;
        showProgress();
        controller.enqueue(value);
      },
      cancel(reason) {
        reader.cancel(reason);
      },
    });
    return new Response(stream, { status: response.status, headers: response.headers });
  }

  // A file of the site, its body counted on the bar while the game loads.
  function load(url) {
    return fetch(url).then((r) => {
      if (!r.ok) throw new Error(url + ': ' + r.status + ' ' + r.statusText);
      return tracked(url, r);
    });
  }

  // --- The mirror for screen readers, and the live regions ----------------

  function sendText(text, call) {
    if (!call) return;
    const at = Module._ardessa_web_key_buffer();
    stringToUTF8(text, at, 64);
    call();
  }
  // How much the game says (0 every ball, 1 hits and results, 2 results
  // only): the player's choice in the statistics screen's mirror, kept in
  // the page's own storage, never in the save.
  const TELLING_KEY = 'ardessa-announce';
  function storedTelling() {
    try {
      const v = Number(localStorage.getItem(TELLING_KEY));
      return v === 1 || v === 2 ? v : 0;
    } catch (e) {
      return 0;
    }
  }
  function chooseTelling(n) {
    try {
      localStorage.setItem(TELLING_KEY, String(n));
    } catch (e) {
      warn('the announcement setting is not kept: ' + e.message);
    }
    if (Module._ardessa_web_telling) Module._ardessa_web_telling(n);
  }
  const mirrorRoot = document.getElementById('mirror');
  const mirror = new self.ArdessaMirror(mirrorRoot, {
    telling: { get: storedTelling, set: chooseTelling },
    activate: (id) => sendText(id, Module._ardessa_web_activate),
    focus: (id) => sendText(id, Module._ardessa_web_focus),
  });
  const voice = new self.ArdessaVoice(document.getElementById('said'), document.getElementById('alert'));
  // Where the picture is, in the canvas element's device pixels, for the mirror.
  let picture = null;
  function placeMirror() {
    if (!picture) return;
    const r = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    mirror.place(r.left + picture.x / ratio, r.top + picture.y / ratio, picture.w / ratio);
  }

  // --- A phone's screen kept awake while a draw or autoplay runs ---------

  let wakeWanted = false;
  let wakeLock = null;
  function holdWake() {
    if (!wakeWanted || wakeLock || document.hidden || !navigator.wakeLock) return;
    navigator.wakeLock
      .request('screen')
      .then((lock) => {
        if (!wakeWanted) {
          lock.release().catch(() => {});
          return;
        }
        wakeLock = lock;
        hook.awake = true;
        lock.addEventListener('release', () => {
          // The browser lets it go when the page is hidden; it is asked for again on return.
          if (wakeLock === lock) wakeLock = null;
          hook.awake = false;
        });
      })
      .catch((e) => warn('the screen may sleep during the draw: ' + e.message));
  }
  function releaseWake() {
    if (wakeLock) wakeLock.release().catch(() => {});
    wakeLock = null;
    hook.awake = false;
  }

  // --- The canvas element ------------------------------------------------

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width === w && canvas.height === h) return;
    canvas.width = w;
    canvas.height = h;
    // A resized canvas is black until the game draws it whole again (and
    // before its first frame, under the loading bar): the page's own tone.
    ctx.fillStyle = getComputedStyle(document.body).backgroundColor;
    ctx.fillRect(0, 0, w, h);
    if (Module._ardessa_web_resized) Module._ardessa_web_resized();
    placeMirror();
  }
  window.addEventListener('resize', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  fitCanvas();

  function rgba(r, g, b, a) {
    return 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
  }

  // --- Images --------------------------------------------------------------

  const sprites = [];
  const decodeQueue = [];
  let decoding = 0;
  let stale = false;

  function decodeNext() {
    while (decoding < DECODERS && decodeQueue.length > 0) {
      const s = decodeQueue.shift();
      decoding++;
      decode(s).finally(() => {
        decoding--;
        decodeNext();
      });
    }
  }

  async function decode(s) {
    const want = s.want;
    if (!want) {
      s.queued = false; // released before its turn
      return;
    }
    try {
      const blob = await (await load('assets/' + s.file)).blob();
      const bitmap = await createImageBitmap(blob, {
        resizeWidth: want.w * s.frames,
        resizeHeight: want.h,
        resizeQuality: 'high',
      });
      s.queued = false;
      if (!s.want) {
        bitmap.close(); // released while it was decoded
        return;
      }
      if (s.bitmap) s.bitmap.close();
      s.bitmap = bitmap;
      s.size = want;
      s.failed = false;
      if (s.shown) stale = true; // a frame was drawn without it, or with it at another size
      s.shown = false;
      if (s.want.w !== want.w || s.want.h !== want.h) queueSprite(s);
    } catch (e) {
      s.queued = false;
      s.failed = true;
      if (s.shown) stale = true;
      warn('cannot load image ' + s.file + ' (' + e.message + '); drawing a box in its place');
    }
  }

  // The alpha-weighted mean colour of a band along two opposite edges of an
  // image's first frame, as 0xRRGGBB: the left and right ones (`sides`), or
  // the top and bottom. The window's bars take the same.
  const edgeReader = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
  function edgeMean(bitmap, frames, sides) {
    const fw = Math.max(1, Math.floor(bitmap.width / frames)), h = bitmap.height;
    const band = Math.max(1, Math.floor(Math.min(fw, h) / 64));
    const areas = sides ? [[0, 0, band, h], [fw - band, 0, band, h]] : [[0, 0, fw, band], [0, h - band, fw, band]];
    let r = 0, g = 0, b = 0, a = 0;
    for (const [x, y, w, bh] of areas) {
      edgeReader.canvas.width = w;
      edgeReader.canvas.height = bh;
      edgeReader.clearRect(0, 0, w, bh);
      edgeReader.drawImage(bitmap, x, y, w, bh, 0, 0, w, bh);
      const px = edgeReader.getImageData(0, 0, w, bh).data;
      for (let i = 0; i < px.length; i += 4) {
        r += px[i] * px[i + 3];
        g += px[i + 1] * px[i + 3];
        b += px[i + 2] * px[i + 3];
        a += px[i + 3];
      }
    }
    if (a <= 0) return 0;
    const c = (v) => Math.min(255, Math.max(0, Math.round(v / a)));
    return (c(r) << 16) | (c(g) << 8) | c(b);
  }

  function queueSprite(s) {
    if (s.queued) return;
    s.queued = true;
    decodeQueue.push(s);
    decodeNext();
  }

  function fits(s) {
    return s.bitmap && s.size && s.size.w === s.want.w && s.size.h === s.want.h;
  }

  // --- Fonts ---------------------------------------------------------------

  const fonts = [];
  const fontFaces = new Map(); // by file: one face per file
  const metrics = new Map();

  function fontString(font, px) {
    return px + 'px "' + fonts[font].family + '"';
  }

  function fontMetrics(font, px) {
    const key = font + ':' + px;
    let m = metrics.get(key);
    if (!m) {
      measurer.font = fontString(font, px);
      const t = measurer.measureText('Hg');
      const ascent = Math.ceil(t.fontBoundingBoxAscent);
      m = { ascent, height: Math.ceil(t.fontBoundingBoxAscent + t.fontBoundingBoxDescent) };
      metrics.set(key, m);
    }
    return m;
  }

  // --- Sound ---------------------------------------------------------------

  // The context that plays is made at the player's first press: the browser
  // lets a page sound only after one, and making it holds the page up for a
  // long moment on some devices, which is better spent on the first frame.
  // The sounds are decoded ahead by an offline context, so that the first
  // press is heard.
  let audio = null;
  let output = null;
  let noSound = typeof AudioContext !== 'function';
  let decoder = null;
  if (!noSound && typeof OfflineAudioContext === 'function') {
    try {
      decoder = new OfflineAudioContext(1, 1, 44100);
    } catch (e) {
      decoder = null; // decoded by the playing context once it is made
    }
  }
  if (noSound) warn('no sound: this browser has no Web Audio');
  const sounds = [];
  let pageHidden = document.hidden;

  function soundName(file) {
    return file.replace(/^.*\//, '').replace(/\.[^.]*$/, '');
  }

  function soundFailed(s, e) {
    s.failed = true;
    s.loopWanted = false;
    warn('cannot load sound ' + s.file + ' (' + (e && e.message) + '); it stays silent');
  }

  function decodeSound(s, bytes) {
    const by = decoder || audio;
    if (!by) {
      s.bytes = bytes; // decoded once the playing context is made
      return;
    }
    by.decodeAudioData(bytes)
      .then((buffer) => {
        s.buffer = buffer;
        if (s.loopWanted && audio) startSound(s, true);
      })
      .catch((e) => soundFailed(s, e));
  }

  function loadSounds() {
    if (noSound) return;
    for (const s of sounds) {
      if (!s || s.buffer || s.loading) continue;
      s.loading = true;
      load('assets/' + s.file)
        .then((r) => r.arrayBuffer())
        .then((bytes) => decodeSound(s, bytes))
        .catch((e) => soundFailed(s, e));
    }
  }

  function startSound(s, loop) {
    const source = audio.createBufferSource();
    source.buffer = s.buffer;
    source.loop = loop;
    source.connect(output);
    source.onended = () => s.sources.delete(source);
    s.sources.add(source);
    s.loopWanted = false;
    source.start();
  }

  function makeAudio() {
    if (audio || noSound) return;
    try {
      audio = new AudioContext({ latencyHint: 'interactive' });
    } catch (e) {
      noSound = true;
      for (const s of sounds) if (s) s.loopWanted = false;
      warn('no sound: ' + e.message);
      return;
    }
    output = audio.createGain();
    output.connect(audio.destination);
    hook.audio.state = audio.state;
    audio.onstatechange = () => (hook.audio.state = audio.state);
    for (const s of sounds) {
      if (!s) continue;
      if (s.bytes) {
        const bytes = s.bytes;
        s.bytes = null;
        decodeSound(s, bytes);
      } else if (s.buffer && s.loopWanted) {
        startSound(s, true);
      }
    }
  }

  // The browser lets a page sound only after the player has done something.
  function unlockAudio() {
    if (pageHidden) return;
    makeAudio();
    if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, unlockAudio, { capture: true, passive: true });

  // --- The save folder on IndexedDB ---------------------------------------

  let syncing = false;
  let syncAgain = false;
  let syncScheduled = false;
  // A store that could not be read is never written over: copying the
  // folder back would replace the player's save with a new player's.
  let storeRead = false;

  // One copy at a time; a change made meanwhile is copied once it is done.
  // When the page is hidden or closed that may never come: `now` starts the
  // copy owed at once, beside the one in flight.
  function syncNow(now = false) {
    if (!storeRead) return;
    if (syncing && !now) {
      syncAgain = true;
      return;
    }
    syncing = true;
    syncAgain = false;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) warn('cannot save to the browser storage: ' + err);
      else hook.saves++;
      if (syncAgain) syncNow();
    });
  }

  function mountSave() {
    try {
      FS.mkdir(SAVE_FOLDER);
      FS.mount(IDBFS, {}, SAVE_FOLDER);
    } catch (e) {
      warn('no browser storage (' + e + '); the game plays from memory');
      return;
    }
    Module.addRunDependency('ardessa-save');
    FS.syncfs(true, (err) => {
      if (err) warn('cannot read the browser storage (' + err + '); the game plays from memory and leaves it alone');
      else storeRead = true;
      Module.removeRunDependency('ardessa-save');
    });
  }

  // The copy owed as the page closes, in one transaction begun at once: a
  // copy by FS.syncfs first reads the store's keys, and a closing page may
  // be gone before it gets to writing. Every file of the folder goes as the
  // copy would store it; what the folder no longer holds is left for the
  // next copy to remove. False when there is no open store to write to.
  function copyAtOnce() {
    const db = IDBFS.dbs && IDBFS.dbs[SAVE_FOLDER];
    if (!db) return false;
    try {
      const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      let failed = null;
      IDBFS.getLocalSet(FS.lookupPath(SAVE_FOLDER).node.mount, (err, local) => {
        if (err) return (failed = err);
        for (const path of Object.keys(local.entries).sort())
          IDBFS.loadLocalEntry(path, (e, entry) => (e ? (failed = e) : store.put(entry, path)));
      });
      if (failed) {
        tx.abort();
        return false;
      }
      tx.oncomplete = () => hook.saves++;
      if (tx.commit) tx.commit();
      return true;
    } catch (e) {
      warn('cannot save to the browser storage as the page closes: ' + e);
      return false;
    }
  }

  window.addEventListener('pagehide', () => {
    if (!storeRead || !(syncScheduled || syncAgain)) return;
    if (!copyAtOnce()) syncNow(true);
  });

  // --- Back: Escape, Backspace and the browser's back ----------------------

  // While a screen other than the title is on view, one entry of the
  // page's history is ours: the browser's back gesture takes it and is the
  // game's Back key. On the title screen Back would close the app, which a
  // page cannot do, so there the gesture leaves the page as usual.
  let trapped = false;
  let popsToIgnore = 0;
  window.addEventListener('popstate', () => {
    if (popsToIgnore > 0) {
      popsToIgnore--;
      return;
    }
    if (!trapped) return;
    trapped = false;
    if (Module._ardessa_web_back) Module._ardessa_web_back();
  });

  // --- What the game calls (src/platform/web/page.hpp) --------------------

  let firstShown = false;

  function firstFrame() {
    firstShown = true;
    loading.active = false;
    fill.style.transform = 'scaleX(1)';
    performance.mark('ardessa-first-frame');
    hook.firstFrameMs = performance.now();
    loadingBox.classList.add('gone');
    loadSounds();
    // The offline copy is made once the game has what it needs at first:
    // its downloads would slow the screens' own.
    setTimeout(() => (window.requestIdleCallback || setTimeout)(registerWorker), WORKER_DELAY_MS);
  }

  const page = {
    storedTelling,
    outputWidth: () => canvas.width,
    outputHeight: () => canvas.height,
    placeCanvas(x, y, w, h, r, g, b) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = rgba(r, g, b, 255);
      const W = canvas.width, H = canvas.height;
      if (x > 0) ctx.fillRect(0, 0, x, H);
      if (x + w < W) ctx.fillRect(x + w, 0, W - x - w, H);
      if (y > 0) ctx.fillRect(x, 0, w, y);
      if (y + h < H) ctx.fillRect(x, y + h, w, H - y - h);
      ctx.setTransform(1, 0, 0, 1, x, y);
      picture = { x, y, w, h };
      placeMirror();
    },
    beginRegion(x, y, w, h) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
      ctx.fillStyle = '#000';
      ctx.fillRect(x, y, w, h);
    },
    endRegion() {
      ctx.restore();
    },
    fillRect(x, y, w, h, r, g, b, a) {
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fillRect(x, y, w, h);
    },

    defineSprite(id, file, frames) {
      sprites[id] = { file, frames: Math.max(1, frames), want: null, size: null, bitmap: null };
    },
    loadSprite(id, w, h) {
      const s = sprites[id];
      if (!s) return;
      s.want = { w, h };
      if (!fits(s) && !s.failed) queueSprite(s);
    },
    keepSprites(ids) {
      const keep = new Set(ids);
      sprites.forEach((s, id) => {
        if (!s || keep.has(id)) return;
        if (s.bitmap) s.bitmap.close();
        s.bitmap = null;
        s.size = null;
        s.want = null;
      });
    },
    spriteReady(id) {
      const s = sprites[id];
      return !s || !!s.bitmap || !!s.failed;
    },
    drawSprite(id, frame, x, y, w, h) {
      const s = sprites[id];
      if (!s) return;
      if (!s.bitmap) {
        s.shown = true;
        if (s.failed) {
          // The box an image that cannot be loaded leaves.
          ctx.strokeStyle = '#ff00ff';
          ctx.lineWidth = 2;
          ctx.strokeRect(x + 1, y + 1, w - 2, h - 2);
          return;
        }
        if (!s.want) s.want = { w, h };
        if (!s.queued) queueSprite(s);
        return;
      }
      if (!fits(s)) s.shown = true;
      const fw = s.bitmap.width / s.frames;
      ctx.drawImage(s.bitmap, frame * fw, 0, fw, s.bitmap.height, x, y, w, h);
    },
    takeStale() {
      const was = stale;
      stale = false;
      return was;
    },
    spriteEdges(id, sides) {
      const s = sprites[id];
      if (!s || !s.bitmap) return -1;
      if (!s.edges || s.edges.of !== s.bitmap) s.edges = { of: s.bitmap };
      const key = sides ? 'sides' : 'ends';
      if (!(key in s.edges)) s.edges[key] = edgeMean(s.bitmap, s.frames, sides);
      return s.edges[key];
    },

    defineFont(font, file) {
      let face = fontFaces.get(file);
      if (!face) {
        face = { family: 'ardessa-' + fontFaces.size, ready: false };
        fontFaces.set(file, face);
        load('assets/' + file)
          .then((r) => r.arrayBuffer())
          .then((bytes) => new FontFace(face.family, bytes).load())
          .then((loaded) => {
            document.fonts.add(loaded);
            metrics.clear();
            face.ready = true;
          })
          .catch((e) => {
            warn('cannot load font ' + file + ' (' + e.message + '); using the browser\'s');
            face.family = /Serif/.test(file) ? 'serif' : 'sans-serif';
            metrics.clear();
            face.ready = true;
          });
      }
      fonts[font] = face;
    },
    fontReady: (font) => !fonts[font] || fonts[font].ready,
    textWidth(font, px, text) {
      measurer.font = fontString(font, px);
      return measurer.measureText(text).width;
    },
    fontAscent: (font, px) => fontMetrics(font, px).ascent,
    fontHeight: (font, px) => fontMetrics(font, px).height,
    drawText(font, px, text, x, baseline, r, g, b, a) {
      ctx.font = fontString(font, px);
      ctx.textAlign = 'left';
      ctx.textBaseline = 'alphabetic';
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fillText(text, x, baseline);
    },

    defineSound(id, file) {
      sounds[id] = { file, name: soundName(file), buffer: null, sources: new Set(), loopWanted: false };
    },
    playSound(id, loop) {
      const s = sounds[id];
      if (!s) return;
      hook.audio.started.push({ name: s.name, loop, at: performance.now() });
      if (hook.audio.started.length > 500) hook.audio.started.shift();
      if (noSound || s.failed) return;
      if (!s.buffer || !audio) {
        // The music waits for its file and the first press; an effect that
        // cannot sound yet is not heard.
        if (loop) s.loopWanted = true;
        return;
      }
      startSound(s, loop);
    },
    stopSound(id) {
      const s = sounds[id];
      if (!s) return;
      s.loopWanted = false;
      for (const source of s.sources) {
        source.onended = null;
        try {
          source.stop();
        } catch (e) {
          /* already stopped */
        }
      }
      s.sources.clear();
    },
    soundPlaying(id) {
      const s = sounds[id];
      return !!s && (s.loopWanted || s.sources.size > 0);
    },
    pauseSound() {
      if (audio && audio.state === 'running') audio.suspend().catch(() => {});
    },
    resumeSound() {
      if (audio && audio.state === 'suspended' && navigator.userActivation && navigator.userActivation.hasBeenActive)
        audio.resume().catch(() => {});
    },

    openUrl(url) {
      window.open(url, '_blank', 'noopener');
    },
    persist() {
      hook.saveRequests++;
      if (syncScheduled) return;
      syncScheduled = true;
      // After the frame: a write group's changes go in one copy.
      queueMicrotask(() => {
        syncScheduled = false;
        syncNow();
      });
    },
    presented(kind, frames) {
      hook.frames[kind === 2 ? 'whole' : kind === 1 ? 'part' : 'unchanged']++;
      hook.frames.run += frames;
      if (!firstShown && kind > 0) firstFrame();
    },
    accessChanged(json) {
      const began = performance.now();
      // The whole tree, kept for the tests and the bench, with any change applied.
      hook.access = mirror.update(JSON.parse(json));
      hook.mirror.updates += 1;
      hook.mirror.ms += performance.now() - began;
    },
    announce(text, assertive) {
      hook.said.push({ text, assertive, at: performance.now() });
      if (hook.said.length > 500) hook.said.shift();
      voice.say(text, assertive);
    },
    vibrate(ms) {
      hook.buzzes.push(ms);
      if (navigator.vibrate) navigator.vibrate(ms);
    },
    busy(busy) {
      wakeWanted = busy;
      if (busy) holdWake();
      else releaseWake();
    },
    screenChanged(name, title) {
      hook.screen = name;
      if (!title && !trapped) {
        history.pushState({ ardessa: name }, '');
        trapped = true;
      } else if (title && trapped) {
        trapped = false;
        popsToIgnore++;
        history.back();
      }
    },
  };

  // --- Input -----------------------------------------------------------------

  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    // The second finger of a pinch zooms the page; it is no touch.
    if (!e.isPrimary) return;
    e.preventDefault();
    if (!Module._ardessa_web_press) return;
    const r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    Module._ardessa_web_press((e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height, e.pointerType === 'mouse' ? 1 : 0);
  });
  // No long-press menus or double-tap zoom on the canvas; the rest of the
  // page, and a pinch anywhere, zoom as usual.
  for (const type of ['dblclick', 'contextmenu']) canvas.addEventListener(type, (e) => e.preventDefault());

  const sendKey = (name) => sendText(name, Module._ardessa_web_key);
  const ARROWS = { ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right' };

  window.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey) return; // the browser's shortcuts
    // Tab moves the page's focus through the mirror, which tells the game.
    if (e.key === 'Tab') return;
    // The mirror's own radio buttons take their arrows and Space themselves.
    if (e.target instanceof HTMLInputElement && (ARROWS[e.key] || e.key === ' ')) return;
    let name;
    if (e.key === 'Escape' || e.key === 'Backspace') name = 'back';
    else if (e.key === ' ' || e.key === 'Spacebar') name = 'space';
    else if (e.key === 'Enter') name = 'enter';
    else if (ARROWS[e.key]) name = ARROWS[e.key];
    else if (e.key === 'PageUp' || e.key === 'PageDown') name = e.key.toLowerCase();
    // Shift with a digit of the top row, whatever symbol the layout gives it.
    else if (e.shiftKey && /^Digit[0-9]$/.test(e.code)) name = 'shift+' + e.code.slice(5);
    else if (e.key.length === 1) name = e.key;
    else if (/^F\d+$/.test(e.key) || ['Shift', 'Control', 'Alt', 'Meta', 'CapsLock'].includes(e.key)) return;
    else name = 'other';
    e.preventDefault();
    if (e.repeat) return; // a held key acts once
    // Space or Enter on the close of a dialog the page focused as it opened
    // (the game shows no focus of its own there) presses it.
    const el = document.activeElement;
    if ((name === 'space' || name === 'enter') && el && el.dataset && el.dataset.id && mirrorRoot.contains(el) &&
        el.closest('[role="dialog"]') && !(hook.access && hook.access.ring)) {
      sendText(el.dataset.id, Module._ardessa_web_activate);
      return;
    }
    sendKey(name);
  });

  document.addEventListener('visibilitychange', () => {
    pageHidden = document.hidden;
    if (Module._ardessa_web_visibility) Module._ardessa_web_visibility(pageHidden ? 0 : 1);
    if (pageHidden && (syncScheduled || syncAgain)) syncNow(true);
    if (!pageHidden) holdWake();
  });

  // --- Offline: the service worker -------------------------------------------

  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker
      .register('sw.js')
      .then(() => navigator.serviceWorker.ready)
      .then(() => (hook.offlineReady = true))
      .catch((e) => warn('no offline copy: ' + e.message));
  }

  // --- Start -----------------------------------------------------------------

  // The address's options for a replayable game: ?seed=N&clock=T; and the
  // player's wish for less motion, as the system says it.
  const lessMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  function argumentsFromAddress() {
    const args = [];
    const q = new URLSearchParams(location.search);
    for (const name of ['seed', 'clock']) if (q.has(name)) args.push('--' + name, q.get(name));
    if (lessMotion && lessMotion.matches) args.push('--reduced-motion');
    return args;
  }
  if (lessMotion)
    lessMotion.addEventListener('change', () => {
      if (Module._ardessa_web_motion) Module._ardessa_web_motion(lessMotion.matches ? 1 : 0);
    });

  let wasm = null; // the game's wasm, on its way from begin()

  Object.assign(Module, {
    arguments: argumentsFromAddress(),
    page,
    preRun: [mountSave],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    instantiateWasm(imports, receive) {
      wasm
        .then((response) =>
          WebAssembly.instantiateStreaming(
            new Response(response.body, { headers: { 'Content-Type': 'application/wasm' } }),
            imports
          )
        )
        .then((result) => receive(result.instance))
        .catch((e) => {
          say('Ardessa could not start: ' + e.message);
          warn('cannot start the game: ' + e.message);
        });
      return {};
    },
    onAbort(what) {
      say('Ardessa stopped: ' + what + '. Reload the page to play on.');
    },
  });

  function start() {
    const script = document.createElement('script');
    script.src = 'game.js';
    script.onerror = () => say('Ardessa could not load. Check the connection and reload the page.');
    document.body.appendChild(script);
  }

  // The game's downloads and start-up, once the loading screen is painted.
  function begin() {
    wasm = load('game.wasm');
    // Two tabs on one save would overwrite each other's: the second one waits.
    if (navigator.locks) {
      navigator.locks
        .request(SAVE_LOCK, { ifAvailable: true }, (lock) => {
          if (!lock) {
            say('Ardessa is already open in another tab or window of this browser. Play on there, or close it and reload this page.');
            return undefined;
          }
          start();
          return new Promise(() => {}); // held for the page's life
        })
        .catch((e) => {
          warn('no lock on the save (' + e.message + ')');
          start();
        });
    } else {
      start();
    }
  }

  // The loading screen is on view first, then the game's downloads and
  // start-up, which keep the page's thread busy for a while: they begin
  // once the browser says the page has painted, or after a short wait for a
  // browser that does not say. A page opened hidden paints nothing until
  // shown, so it begins at once.
  function whenPainted(then) {
    let done = false;
    const go = () => {
      if (done) return;
      done = true;
      then();
    };
    if (document.hidden || typeof PerformanceObserver !== 'function' ||
        performance.getEntriesByType('paint').length > 0)
      return go();
    try {
      new PerformanceObserver((list, observer) => {
        observer.disconnect();
        go();
      }).observe({ type: 'paint', buffered: true });
    } catch (e) {
      return go();
    }
    setTimeout(go, PAINT_WAIT_MS);
  }
  whenPainted(begin);
})();
