// What every browser journey shares: the site served on a free port, Debian's
// chromium headless and emulating a phone (390 x 844 CSS pixels at device
// scale 3, touch, mobile), a record of console errors and failed requests
// that a journey must end without, and touch gestures through the real
// touch events of the page.
import { chromium } from 'playwright-core';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../scripts/serve-site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SiteFolder = process.env.TINTROVE_SITE || path.join(here, '../../build-web/site');
const ChromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

export const Phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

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
export async function openPhone(browser, { expected = [] } = {}) {
  const context = await browser.newContext(Phone);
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
export async function journey(body, { expected = [], site = null } = {}) {
  const browser = await launchBrowser();
  const server = await startServer(site || SiteFolder);
  try {
    const phone = await openPhone(browser, { expected });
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
    null, { timeout: 60000 });
  const failed = await page.evaluate(() => window.tintrove.failed);
  if (failed) {
    throw new Error(`the page gave up: ${failed}`);
  }
}

export const state = (page) => page.evaluate(() => window.tintrove.state());

export async function waitForState(page, predicate, what, timeout = 60000) {
  const deadline = Date.now() + timeout;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && predicate(last)) {
      return last;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)?.slice(0, 400)}`);
}

// Touches through the page's real touch events, in CSS pixels from the top
// left, sent with the Chrome DevTools protocol as a finger would make them.
export async function touchSession(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([x, y]) => ({ x, y, id: 0, radiusX: 4, radiusY: 4, force: 1 })),
  });
  const frames = (count) => page.evaluate((n) => new Promise((resolve) => {
    const step = () => (n-- <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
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

// The pixels of a screenshot of the page (of `clip`, in CSS pixels, when
// given), decoded by the page's own image decoder: { width, height, data }
// with four bytes a pixel.
export async function screenPixels(page, clip) {
  const png = (await page.screenshot(clip ? { clip } : {})).toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    return { width: image.width, height: image.height, data: Array.from(pixels) };
  }, png);
}

// How many distinct colours a screenshot of the page shows on a grid of
// samples: a blank or one-colour canvas gives 1.
export async function distinctColours(page) {
  const { width, height, data } = await screenPixels(page);
  const seen = new Set();
  for (let y = 0; y < height; y += 16) {
    for (let x = 0; x < width; x += 16) {
      const at = (y * width + x) * 4;
      seen.add((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
    }
  }
  return seen.size;
}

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
  const deadline = Date.now() + 30000;
  for (;;) {
    const spot = await ui(page, path);
    if (spot) {
      await touch.tap(spot.x, spot.y);
      return spot;
    }
    if (Date.now() > deadline) {
      throw new Error(`${path} never showed`);
    }
    await page.waitForTimeout(100);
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
