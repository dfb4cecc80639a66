// What every browser journey shares: the site served on a free port, Debian's
// chromium headless and emulating a phone (390 x 844 CSS pixels, touch,
// mobile), a record of console errors and failed requests that a journey must
// end without, touch gestures through the real touch events of the page,
// waits on what the game reports (never on the clock), and pixel counts
// worked out in the page.
import { chromium } from 'playwright-core';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../scripts/serve-site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SiteFolder = process.env.TINTROVE_SITE || path.join(here, '../../build-web/site');
const ChromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// The phone as players hold it: three device pixels a CSS pixel, a canvas of
// 1170 x 2532.
export const Phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
// The phone the journeys play on: the same page layout, touches and UI, drawn
// at one device pixel a CSS pixel. Headless chromium draws WebGL on the
// processor, where the phone's nine device pixels a CSS pixel cost nine times
// the work and check nothing more; one journey checks the full density.
export const JourneyPhone = { ...Phone, deviceScaleFactor: 1 };

// How long a wait may take before it fails, naming what it waited for; well
// inside a journey's own limit, so that the failure says which wait it was.
// TINTROVE_WEB_TIME_SCALE stretches both on a machine slower still.
const TimeScale = Number(process.env.TINTROVE_WEB_TIME_SCALE) || 1;
export const WaitMs = 30000 * TimeScale;
export const JourneyMs = 120000 * TimeScale;

// The machine has no network to talk to, and tests must not wait for one.
const QuietFlags = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-default-apps',
  '--disable-domain-reliability',
  '--disable-sync',
  '--metrics-recording-only',
  '--no-first-run',
  '--no-pings',
  // WebGL 2 on the processor (SwiftShader) where there is no GPU.
  '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader',
];

export async function launchBrowser() {
  if (!existsSync(path.join(SiteFolder, 'index.html'))) {
    throw new Error(`no site at ${SiteFolder}: run make web first`);
  }
  return chromium.launch({ executablePath: ChromiumPath, headless: true, args: QuietFlags });
}

export async function serveSite() {
  const server = await startServer(SiteFolder);
  const { port } = server.address();
  return { server, url: `http://127.0.0.1:${port}/` };
}

// A phone's browser profile, with every console error and failed request of
// its pages written down in `problems`, except those a journey expects.
export async function openPhone(browser, { expected = [], device = JourneyPhone } = {}) {
  const context = await browser.newContext(device);
  const problems = [];
  const isExpected = (text) => expected.some((pattern) => pattern.test(text));
  const watch = (page) => {
    page.on('console', (message) => {
      if (message.type() === 'error' && !isExpected(message.text())) {
        problems.push(`console error: ${message.text()}`);
      }
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => {
      const text = `${request.url()} ${request.failure()?.errorText}`;
      if (!isExpected(text)) {
        problems.push(`request failed: ${text}`);
      }
    });
    page.on('response', (response) => {
      const text = `${response.status()} ${response.url()}`;
      if (response.status() >= 400 && !isExpected(text)) {
        problems.push(`request failed: ${text}`);
      }
    });
  };
  context.on('page', watch);
  return { context, problems, newPage: async () => context.newPage() };
}

// One journey: a browser, the site served, a phone's profile with its first
// page, handed to `body`; all closed again however it ends. The journey fails
// on any console error or failed request it did not expect.
export async function journey(body, { expected = [], site = null, device = JourneyPhone } = {}) {
  const browser = await launchBrowser();
  const server = await startServer(site || SiteFolder);
  try {
    const phone = await openPhone(browser, { expected, device });
    const page = await phone.newPage();
    await body({ browser, phone, page, url: `http://127.0.0.1:${server.address().port}/` });
    if (phone.problems.length > 0) {
      throw new Error(`the journey ran into problems:\n${phone.problems.join('\n')}`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

// Waits until the game has drawn its first frame (or the page gave up).
export async function waitForGame(page) {
  await page.waitForFunction(() => window.tintrove && (window.tintrove.firstFrameAt || window.tintrove.failed),
    null, { timeout: WaitMs });
  const failed = await page.evaluate(() => window.tintrove.failed);
  if (failed) {
    throw new Error(`the page gave up: ${failed}`);
  }
}

export const state = (page) => page.evaluate(() => window.tintrove.state());

export async function waitForState(page, predicate, what, timeout = WaitMs) {
  const deadline = Date.now() + timeout;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && predicate(last)) {
      return last;
    }
    // The game's state changes only in its frames.
    await animationFrames(page, 3);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)?.slice(0, 400)}`);
}

// Resolves after `count` of the page's animation frames.
export const animationFrames = (page, count) => page.evaluate((n) => new Promise((resolve) => {
  const step = () => (n-- <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);

// Waits for a page state that `predicate` (run in the page, with `arg`)
// reports, failing with `what` when it does not come.
export async function waitInPage(page, predicate, arg, what, timeout = WaitMs) {
  try {
    await page.waitForFunction(predicate, arg, { timeout });
  } catch (error) {
    throw new Error(`timed out waiting for ${what}: ${error.message.split('\n')[0]}`);
  }
}

// Resolves once the page's animation frames have given `seconds` of game
// time, counted as the game counts its frames (each one at most 0.1 s): what
// a paused game must sit through without moving on. A busy machine's slow
// frames take longer to give it, never less.
export const frameSeconds = (page, seconds) => page.evaluate((wanted) => new Promise((resolve) => {
  let total = 0;
  let last = null;
  const step = (time) => {
    if (last !== null) {
      total += Math.min(time - last, 100) / 1000;
    }
    last = time;
    if (total >= wanted) {
      resolve();
    } else {
      requestAnimationFrame(step);
    }
  };
  requestAnimationFrame(step);
}), seconds);

// Waits until the camera has eased into its framing of a new level: the
// board's cell 0,0 stays where it shows over a few frames. Until then a
// finger's swipe would start on a cell that moves under it.
export async function waitForBoardStill(page) {
  const deadline = Date.now() + WaitMs;
  let last = await cell(page, 0, 0);
  for (;;) {
    await animationFrames(page, 3);
    const now = await cell(page, 0, 0);
    if (last && now && Math.abs(now.x - last.x) < 0.05 && Math.abs(now.y - last.y) < 0.05) {
      return now;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for the board to stand still; cell 0,0 at ${JSON.stringify(now)}`);
    }
    last = now;
  }
}

// Touches through the page's real touch events, in CSS pixels from the top
// left, sent with the Chrome DevTools protocol as a finger would make them.
export async function touchSession(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([x, y]) => ({ x, y, id: 0, radiusX: 4, radiusY: 4, force: 1 })),
  });
  const frames = (count) => animationFrames(page, count);
  return {
    async down(x, y) { await send('touchStart', [[x, y]]); await frames(2); },
    async move(x, y) { await send('touchMove', [[x, y]]); await frames(2); },
    async up() { await send('touchEnd', []); await frames(2); },
    async tap(x, y) { await this.down(x, y); await this.up(); },
    // A drag from one point to another in `steps` moves.
    async swipe([x0, y0], [x1, y1], steps = 6) {
      await this.down(x0, y0);
      for (let i = 1; i <= steps; ++i) {
        await this.move(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
      }
      await this.up();
    },
    frames,
  };
}

// Screenshots (PNG buffers of page.screenshot) measured by the page itself:
// it decodes them and counts, and only the count comes back, never the
// pixels. `measure` is one of:
// - 'distinct': how many distinct colours one shot shows on a grid of samples
//   5 CSS pixels apart (a blank or one-colour page gives 1);
// - 'newlyLight': the share of pixels light in the second shot (every channel
//   over 200) that were not in the first.
async function measureShots(page, measure, shots) {
  return page.evaluate(async ({ kind, pngs }) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const images = [];
    for (const png of pngs) {
      images.push(await decode(png));
    }
    if (kind === 'distinct') {
      const { width, height, data } = images[0];
      const step = Math.max(1, Math.round(5 * window.devicePixelRatio));
      const seen = new Set();
      for (let y = 0; y < height; y += step) {
        for (let x = 0; x < width; x += step) {
          const at = (y * width + x) * 4;
          seen.add((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
        }
      }
      return seen.size;
    }
    if (kind === 'newlyLight') {
      const [before, after] = images.map((image) => image.data);
      if (before.length !== after.length) {
        throw new Error(`shots of different sizes: ${before.length / 4} and ${after.length / 4} pixels`);
      }
      const light = (data, at) => Math.min(data[at], data[at + 1], data[at + 2]) > 200;
      let inked = 0;
      for (let at = 0; at < before.length; at += 4) {
        inked += light(after, at) && !light(before, at) ? 1 : 0;
      }
      return inked / (before.length / 4);
    }
    throw new Error(`no measure ${kind}`);
  }, { kind: measure, pngs: shots.map((shot) => shot.toString('base64')) });
}

// A shot of the page as the player sees it (of `clip`, CSS pixels, when given).
export const screenShot = (page, clip) => page.screenshot(clip ? { clip } : {});

// How many distinct colours the page shows on a grid of samples.
export async function distinctColours(page) {
  return measureShots(page, 'distinct', [await screenShot(page)]);
}

// The share of a shot's pixels that turned light since an earlier shot of the
// same box.
export const newlyLightShare = (page, before, after) => measureShots(page, 'newlyLight', [before, after]);

// The settings text the game keeps in localStorage, holding these int
// settings: a profile that has played before.
export function settingsText(ints) {
  const lines = Object.keys(ints).sort().map((key) => `int ${key} ${ints[key]}`);
  return ['tintrove-settings 1', ...lines, ''].join('\n');
}

export const ui = (page, path) => page.evaluate((p) => window.tintrove.ui(p), path);
export const cell = (page, x, y) => page.evaluate(([cx, cy]) => window.tintrove.cell(cx, cy), [x, y]);

// Waits for a UI element to show and taps it with a finger.
export async function tapUi(page, touch, path) {
  const deadline = Date.now() + WaitMs;
  for (;;) {
    const spot = await ui(page, path);
    if (spot) {
      await touch.tap(spot.x, spot.y);
      return spot;
    }
    if (Date.now() > deadline) {
      throw new Error(`${path} never showed`);
    }
    await animationFrames(page, 3);
  }
}

// Swipes a board cell's stack one cell in a direction (U, D, L, R), as the
// replay's actions name them, with a finger dragging 60 CSS pixels.
export async function swipeCell(page, touch, x, y, direction) {
  const from = await cell(page, x, y);
  if (!from) {
    throw new Error(`no cell ${x},${y} on the board`);
  }
  const [dx, dy] = { U: [0, -60], D: [0, 60], L: [-60, 0], R: [60, 0] }[direction];
  await touch.swipe([from.x, from.y], [from.x + dx, from.y + dy]);
}

// The board's rings per cell, "x,y" -> [colours], for comparing boards.
export function ringsByCell(game) {
  const cells = {};
  for (const c of game.cells) {
    cells[`${c.x},${c.y}`] = c.rings.map((ring) => ring.color);
  }
  return cells;
}
