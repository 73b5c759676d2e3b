// The standard audits of the page: Lighthouse 12 in its mobile profile, on
// the system's Chromium (no browser of its own), five runs each in a fresh
// browser, the median of each score. Accessibility and Best Practices must
// be 1, Performance at least 0.95; SEO is reported as it comes. Prints the
// scores, then "N passed, M failed".
//
//   node tests/web/lighthouse.mjs [SITE] [--runs N]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';

import { serve } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 5;
const siteDir = path.resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--runs') ||
                             path.join(here, '../../build-web/site'));
const chromePath = process.env.ARDESSA_CHROMIUM || '/usr/bin/chromium';
const wanted = { accessibility: 1, 'best-practices': 1, performance: 0.95, seo: 0 };

// The metrics the Performance score weighs.
const METRICS = { FCP: 'first-contentful-paint', LCP: 'largest-contentful-paint', TBT: 'total-blocking-time',
                  SI: 'speed-index', CLS: 'cumulative-layout-shift' };

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function once(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ardessa-lh-'));
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--mute-audio', '--user-data-dir=' + profile];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath, chromeFlags: flags, userDataDir: profile });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
                                           onlyCategories: Object.keys(wanted) });
    const scores = {};
    for (const k of Object.keys(wanted)) scores[k] = result.lhr.categories[k].score;
    // What the Performance score is made of, in the simulated phone's time.
    const metrics = {};
    for (const [k, id] of Object.entries(METRICS)) metrics[k] = result.lhr.audits[id].numericValue;
    const failing = [];
    for (const [id, a] of Object.entries(result.lhr.audits))
      if (a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary') failing.push(id);
    return { scores, metrics, failing };
  } finally {
    await chrome.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const site = await serve(siteDir);
  const all = [];
  try {
    for (let i = 0; i < runs; i++) {
      const r = await once(site.url + '?seed=11');
      all.push(r);
      console.log(`  run ${i + 1}: ` + Object.entries(r.scores).map(([k, v]) => `${k} ${v}`).join(', ') +
                  ' (' + Object.entries(r.metrics).map(([k, v]) => `${k} ${k === 'CLS' ? v.toFixed(3) : Math.round(v)}`).join(', ') + ')' +
                  (r.failing.length ? ` (failing: ${r.failing.join(', ')})` : ''));
    }
  } finally {
    await site.close();
  }
  let passed = 0, failed = 0;
  for (const [k, floor] of Object.entries(wanted)) {
    const m = median(all.map((r) => r.scores[k]));
    const ok = m >= floor;
    if (ok) passed++;
    else failed++;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${k}: median ${m} of ${runs} (at least ${floor})`);
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
