// Where the game's controls are on its 960 x 640 canvas (docs/layout.md), and
// where a canvas point falls in the page through the letterbox: shared by the
// browser tests, the screenshots and the browser benchmark.

export const at = {
  play: [480, 402],
  moreGames: [480, 496],
  info: [56, 572],
  music: [836, 572],
  sound: [904, 572],
  welcome: [480, 340],
  playKeno: [830, 601],
  statsBack: [95, 606],
  fourCards: [275, 606],
  cardTab: (i) => [49 + 96 * (i % 2), 116 + 40 * Math.floor(i / 2)],  // the small card of card i (0 for the first)
  betOne: [348, 604],
  betMax: [452, 604],
  start: [573, 604],
  speed: [896, 604],
  home: [40, 44],
  helpBack: [480, 594],
  odds: [800, 594],
  oddsBack: [480, 602],
  oddsSpots: (spots) => [144 + 84 * (spots - 2), 118],
  statsRecall: [480, 606],
  recallNumbers: [400, 614],
  numbersBack: [105, 614],
  tile: (k) => {
    const c = (k - 1) % 10, r = Math.floor((k - 1) / 10);
    return [319 + 65 * c, 123 + 50 * r + (r >= 4 ? 35 : 0)];
  },
};

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page point of a canvas point, the canvas fitted to the window and centred.
export async function toPage(page, [x, y]) {
  const v = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const s = Math.min(v.w / 960, v.h / 640);
  return [(v.w - 960 * s) / 2 + x * s, (v.h - 640 * s) / 2 + y * s];
}
