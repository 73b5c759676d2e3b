// The standard audits of the page: Lighthouse 12 in its mobile profile, on
// the system's Chromium (no browser of its own), five runs each in a fresh
// browser, the median of each score. Accessibility and Best Practices must
// be 1; SEO is reported as it comes. Prints the scores, then "N passed, M
// failed". The Performance score is a measure of speed, which a busy machine
// lowers: it is measured by bench/lighthouse.mjs (with audit() below), never
// a verdict here.
//
//   node tests/web/lighthouse.mjs [SITE] [--runs N]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';

import { serve } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const chromePath = process.env.ARDESSA_CHROMIUM || '/usr/bin/chromium';

// The metrics the Performance score weighs.
const METRICS = { FCP: 'first-contentful-paint', LCP: 'largest-contentful-paint', TBT: 'total-blocking-time',
                  SI: 'speed-index', CLS: 'cumulative-layout-shift' };

export const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// The command line's SITE and --runs N.
export function options(args, fallbackRuns = 5) {
  const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : fallbackRuns;
  const siteDir = path.resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--runs') ||
                               path.join(here, '../../build-web/site'));
  return { runs, siteDir };
}

async function once(url, categories) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ardessa-lh-'));
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--mute-audio', '--user-data-dir=' + profile];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath, chromeFlags: flags, userDataDir: profile });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
                                           onlyCategories: categories });
    const scores = {};
    for (const k of categories) scores[k] = result.lhr.categories[k].score;
    // What the Performance score is made of, in the simulated phone's time.
    const metrics = {};
    if (categories.includes('performance'))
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

// `runs` audits of the site in the given categories, each printed as it
// comes; every run's scores and metrics.
export async function audit(siteDir, runs, categories) {
  const site = await serve(siteDir);
  const all = [];
  try {
    for (let i = 0; i < runs; i++) {
      const r = await once(site.url + '?seed=11', categories);
      all.push(r);
      const metrics = Object.entries(r.metrics).map(([k, v]) => `${k} ${k === 'CLS' ? v.toFixed(3) : Math.round(v)}`);
      console.log(`  run ${i + 1}: ` + Object.entries(r.scores).map(([k, v]) => `${k} ${v}`).join(', ') +
                  (metrics.length ? ' (' + metrics.join(', ') + ')' : '') +
                  (r.failing.length ? ` (failing: ${r.failing.join(', ')})` : ''));
    }
  } finally {
    await site.close();
  }
  return all;
}

async function main() {
  const { runs, siteDir } = options(process.argv.slice(2));
  // The score each must reach (0: reported only).
  const wanted = { accessibility: 1, 'best-practices': 1, seo: 0 };
  const all = await audit(siteDir, runs, Object.keys(wanted));
  let passed = 0, failed = 0;
  for (const [k, floor] of Object.entries(wanted)) {
    const m = median(all.map((r) => r.scores[k]));
    const ok = m >= floor;
    if (ok) passed++;
    else failed++;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${k}: median ${m} of ${runs}` + (floor ? ` (at least ${floor})` : ''));
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed > 0 ? 1 : 0);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  main().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}
