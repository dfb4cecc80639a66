// The browser build's figures (make bench-web; recorded by hand in
// bench/README.md, never asserted): the site's transfer size with gzip, the
// cold first frame in headless chromium (median of fresh loads), and the
// frame time while a 5 x 5 board is busy.
import { readdirSync, readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import {
  SiteFolder, Phone, launchBrowser, serveSite, openPhone, waitForGame, waitForState, touchSession,
  tapUi, swipeCell, settingsText, waitForBoardStill,
} from '../../tests/web/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '../..');
const Loads = Number(process.env.LOADS || 20);
// A busy board: the last shipped level of 5 x 5 cells (picked from the data,
// as the level set is regenerated now and then).
const BusyLevel = readdirSync(path.join(root, 'data/Levels'))
  .filter((name) => /^Level_\d+\.txt$/.test(name))
  .sort()
  .filter((name) => readFileSync(path.join(root, 'data/Levels', name), 'utf8').startsWith('5 5 '))
  .pop();
if (!BusyLevel) {
  throw new Error('no shipped level of 5 x 5 cells to keep busy');
}

const gzip = (bytes) => gzipSync(bytes, { level: 9 }).length;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
};

async function transferSizes() {
  const site = await readFile(path.join(SiteFolder, 'site-files.js'), 'utf8');
  const files = JSON.parse(/files: (\[[\s\S]*?\n  \])/.exec(site)[1]);
  const pack = await readFile(path.join(SiteFolder, 'data.pack'));
  const part = (test) => Buffer.concat(files.filter(([file]) => test(file))
    .map(([, offset, size]) => pack.subarray(offset, offset + size)));
  const rows = [
    ['code: tintrove.wasm', await readFile(path.join(SiteFolder, 'tintrove.wasm'))],
    ['code: tintrove.js', await readFile(path.join(SiteFolder, 'tintrove.js'))],
    ['pictures (PNG, in data.pack)', part((file) => file.endsWith('.png'))],
    ['levels, catalogue, colour names (in data.pack)', part((file) => file.endsWith('.txt'))],
    ['font (in data.pack)', part((file) => file.startsWith('fonts/'))],
  ];
  for (const file of ['index.html', 'loader.js', 'site-files.js', 'sw.js', 'manifest.webmanifest']) {
    rows.push([`page: ${file}`, await readFile(path.join(SiteFolder, file))]);
  }
  let raw = 0;
  let packed = 0;
  console.log('Transfer size (gzip -9 of each part; data.pack is sent as one file):');
  for (const [name, bytes] of rows) {
    raw += bytes.length;
    packed += gzip(bytes);
    console.log(`  ${name.padEnd(48)} ${kb(bytes.length).padStart(10)} -> ${kb(gzip(bytes)).padStart(9)}`);
  }
  console.log(`  ${'data.pack as sent'.padEnd(48)} ${kb(pack.length).padStart(10)} -> ${kb(gzip(pack)).padStart(9)}`);
  console.log(`  ${'total'.padEnd(48)} ${kb(raw).padStart(10)} -> ${kb(packed).padStart(9)}`);
}

async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < Loads; ++i) {
    // A fresh profile each time: nothing cached, no service worker.
    const phone = await openPhone(browser, { device: Phone });
    const page = await phone.newPage();
    await page.goto(url);
    await waitForGame(page);
    times.push(await page.evaluate(() => window.tintrove.firstFrameAt));
    await phone.context.close();
  }
  console.log(`Cold first frame, navigation to the first drawn frame, ${Loads} fresh loads at ` +
    `390 x 844 CSS px, scale 3: median ${median(times).toFixed(0)} ms ` +
    `(min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)})`);
}

// The level's place in the play order: each pass takes the first level of
// each of the first three groups that still have levels.
async function playIndexOf(level) {
  const text = await readFile(path.join(root, 'data/Levels/Catalogue.txt'), 'utf8');
  const groups = [];
  for (const line of text.split('\n')) {
    const words = line.trim().split(/\s+/);
    if (words[0] === 'group') {
      groups.push([]);
    } else if (words[0] === 'level') {
      groups[groups.length - 1].push(words[1]);
    }
  }
  const order = [];
  const left = groups.filter((group) => group.length > 0).map((group) => [...group]);
  while (left.length > 0) {
    let position = 0;
    for (let count = 0; count < 3 && position < left.length; ++count) {
      order.push(left[position].shift());
      if (left[position].length === 0) {
        left.splice(position, 1);
      } else {
        ++position;
      }
    }
  }
  return order.indexOf(level);
}

async function busyFrames(browser, url, { width, height, scale }) {
  const solution = JSON.parse(execFileSync(path.join(root, 'build/tintrove'),
    ['solve', path.join(root, 'data/Levels', BusyLevel)])).solution;
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.addInitScript((text) => {
    localStorage.setItem('tintrove-settings', text);
    // Each animation frame's callback timed: the game's frame and its drawing
    // calls; the rasterising happens after it, in the GPU process.
    const frames = (window.benchFrames = { work: [], at: [], on: false });
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      callback(time);
      if (frames.on) {
        frames.work.push(performance.now() - start);
        frames.at.push(start);
      }
    });
  }, settingsText({ pp_levels_cleared: await playIndexOf(BusyLevel), pp_nux_finished: 1 }));
  await page.goto(url);
  await waitForGame(page);
  const touch = await touchSession(page);
  await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
  await waitForState(page, (s) => s.state === 'InGame' && s.cells.length === 25, 'the 5 x 5 board');
  await waitForBoardStill(page);
  await page.evaluate(() => { window.benchFrames.on = true; });
  for (const move of solution.slice(0, 6)) {
    const [, x, y, direction] = /(\d+),(\d+):(\w)/.exec(move);
    await swipeCell(page, touch, Number(x), Number(y), direction);
    await page.waitForTimeout(250);
  }
  const { work, at } = await page.evaluate(() => window.benchFrames);
  const intervals = at.slice(1).map((time, i) => time - at[i]);
  console.log(`Busy 5 x 5 board (${BusyLevel}, six moves in a row) at ${width * scale} x ` +
    `${height * scale} px: frame callback median ${median(work).toFixed(2)} ms, ` +
    `p95 ${percentile(work, 0.95).toFixed(2)} ms; frame interval median ` +
    `${median(intervals).toFixed(1)} ms, p95 ${percentile(intervals, 0.95).toFixed(1)} ms ` +
    `(${work.length} frames)`);
  await context.close();
}

await transferSizes();
const browser = await launchBrowser();
const { server, url } = await serveSite();
try {
  await firstFrames(browser, url);
  await busyFrames(browser, url, { width: 270, height: 480, scale: 2 });
  await busyFrames(browser, url, { width: 390, height: 844, scale: 3 });
} finally {
  await browser.close();
  server.close();
}
