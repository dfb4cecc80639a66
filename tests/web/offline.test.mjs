// The installed game without a network: after the first visit a reload with
// the network off still loads and plays, and a new version of the site takes
// over cleanly, its cache replacing the old one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {
  SiteFolder, JourneyMs, WaitMs, journey, waitForGame, waitForState, waitForBoardStill,
  animationFrames, touchSession, tapUi, swipeCell,
} from './support.mjs';

// Resolves once the service worker has cached the site and controls the page.
const whenControlled = (page) => page.waitForFunction(
  () => navigator.serviceWorker.controller !== null, null, { timeout: WaitMs });

test('with the network off, a reload still loads and plays', { timeout: JourneyMs },
  () => journey(async ({ phone, page, url }) => {
    await page.goto(url);
    await waitForGame(page);
    await whenControlled(page);

    await phone.context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    const touch = await touchSession(page);
    await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
    await waitForState(page, (s) => s.state === 'InGame' && s.cells.length === 2, 'level 1');
    await waitForBoardStill(page);
    await swipeCell(page, touch, 0, 0, 'R');
    await waitForState(page, (s) => s.steps === 1, 'the move');
  }));

test('a new version of the site replaces the old one and its cache', { timeout: JourneyMs },
  async () => {
    // The site as deployed, then deployed again with another version.
    const deployed = await mkdtemp(path.join(os.tmpdir(), 'tintrove-site-'));
    await cp(SiteFolder, deployed, { recursive: true });
    const version = /version: "(\w+)"/.exec(
      await readFile(path.join(deployed, 'site-files.js'), 'utf8'))[1];
    const next = version.split('').reverse().join('');
    try {
      await journey(async ({ page, url }) => {
        await page.goto(url);
        await waitForGame(page);
        await whenControlled(page);
        assert.deepEqual(await page.evaluate(() => caches.keys()), [`tintrove-${version}`]);

        for (const file of ['sw.js', 'site-files.js']) {
          const text = await readFile(path.join(deployed, file), 'utf8');
          await writeFile(path.join(deployed, file), text.replaceAll(version, next));
        }
        // The running game finds the new version and fills its cache.
        await page.reload();
        await waitForGame(page);
        const deadline = Date.now() + WaitMs;
        let keys = [];
        while (Date.now() < deadline) {
          keys = await page.evaluate(() => caches.keys());
          if (keys.length === 1 && keys[0] === `tintrove-${next}`) {
            break;
          }
          await animationFrames(page, 10);
        }
        assert.deepEqual(keys, [`tintrove-${next}`]);
        await page.reload();
        await waitForGame(page);
        assert.equal(await page.evaluate(() => window.tintrove.version), next);
      }, { site: deployed });
    } finally {
      await rm(deployed, { recursive: true, force: true });
    }
  });
