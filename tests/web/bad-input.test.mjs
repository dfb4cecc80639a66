// What the page does when the browser or the site lets the game down: a clear
// message instead of a blank canvas, and the game going on where it can
// (silent without audio, in memory without storage).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  JourneyMs, WaitMs, launchBrowser, serveSite, openPhone, waitForState, touchSession, tapUi,
} from './support.mjs';

const cases = [
  {
    name: 'no WebGL 2',
    before: () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
      };
    },
    fails: /needs WebGL 2/,
  },
  {
    name: 'no WebAssembly',
    before: () => { delete window.WebAssembly; },
    fails: /needs WebAssembly/,
  },
  {
    name: 'the game code missing from the site',
    missing: '**/tintrove.wasm',
    fails: /code could not be loaded.*404/,
  },
  {
    name: 'the levels and pictures missing from the site',
    missing: '**/data.pack',
    fails: /levels and pictures could not be loaded.*404/,
  },
  {
    name: 'the data pack cut short: the last levels missing',
    route: ['**/data.pack', async (route) => {
      const response = await route.fetch();
      const body = await response.body();
      await route.fulfill({ response, body: body.subarray(0, body.length - 1000) });
    }],
    notice: ['data', /data is missing.*Level_00\d\d\.txt/],
  },
  {
    name: 'storage refused',
    before: () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      });
    },
    notice: ['storage', /cannot be saved in this browser.*SecurityError/],
  },
  {
    name: 'storage full',
    before: () => {
      Storage.prototype.setItem = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
    notice: ['saving', /not being saved.*QuotaExceededError/],
  },
  {
    name: 'audio blocked',
    before: () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    },
    notice: ['sound', /Sound is off/],
  },
];

test('bad input gives a clear message and the game goes on where it can',
  { timeout: 2 * JourneyMs }, async (t) => {
    const browser = await launchBrowser();
    const { server, url } = await serveSite();
    try {
      for (const c of cases) {
        await t.test(c.name, async () => {
          const phone = await openPhone(browser, { expected: [/404/, /Failed to load resource/] });
          const page = await phone.newPage();
          if (c.before) {
            await page.addInitScript(c.before);
          }
          if (c.missing) {
            await page.route(c.missing, (route) => route.fulfill({ status: 404, body: 'not found' }));
          }
          if (c.route) {
            await page.route(...c.route);
          }
          await page.goto(url);
          await page.waitForFunction(() => window.tintrove &&
            (window.tintrove.firstFrameAt || window.tintrove.failed), null, { timeout: WaitMs });
          const shown = await page.evaluate(() => ({
            failed: window.tintrove.failed,
            failureVisible: !document.getElementById('failure').hidden &&
              document.getElementById('failure').textContent.length > 0,
            canvasHidden: document.getElementById('canvas').hidden,
            loadingHidden: document.getElementById('loading').hidden,
            notices: window.tintrove.notices,
          }));
          if (c.fails) {
            assert.match(shown.failed || '', c.fails);
            assert.ok(shown.failureVisible && shown.canvasHidden && shown.loadingHidden, 'the message replaces the canvas');
          } else {
            const [slot, text] = c.notice;
            assert.equal(shown.failed, null);
            if (!shown.notices[slot]) {
              // Some news comes with the game's first save, just after it starts.
              await page.waitForFunction((s) => window.tintrove.notices[s], slot, { timeout: WaitMs });
            }
            assert.match(await page.evaluate((s) => window.tintrove.notices[s], slot), text);
            const touch = await touchSession(page);
            await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
            await waitForState(page, (s) => s.state === 'InGame' && s.cells.length > 0, 'the level');
          }
          assert.deepEqual(phone.problems, []);
          await phone.context.close();
        });
      }
    } finally {
      await browser.close();
      server.close();
    }
  });
