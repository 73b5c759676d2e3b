// Lighthouse's Performance score of the page, measured: the same mobile
// audits as tests/web/lighthouse.mjs (a phone held upright, its processor
// slowed four times, a slow 4G line, all simulated), each run in a fresh
// Chromium, with every category. Prints each run, then the medians and
// ranges of the scores and of the metrics the Performance score weighs.
// A measure, not a verdict: it exits 0 whatever the scores.
//
//   node bench/lighthouse.mjs [SITE] [--runs N]
//   taskset -c 0,1 node bench/lighthouse.mjs --runs 5   # as on a two-core machine
//
// Needs scripts/test-web (or scripts/web --build-only and npm ci in
// tests/web) to have run first.
import { audit, median, options } from '../tests/web/lighthouse.mjs';

const { runs, siteDir } = options(process.argv.slice(2));
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const all = await audit(siteDir, runs, categories);
const line = (name, xs, digits) =>
  console.log(`| ${name} | ${median(xs).toFixed(digits)} | ${Math.min(...xs).toFixed(digits)} to ` +
              `${Math.max(...xs).toFixed(digits)} |`);
console.log(`\n| of ${runs} runs | median | range |\n| --- | --- | --- |`);
for (const k of categories) line(k, all.map((r) => r.scores[k]), 2);
for (const k of Object.keys(all[0].metrics)) line(k + (k === 'CLS' ? '' : ', ms'), all.map((r) => r.metrics[k]), k === 'CLS' ? 3 : 0);
