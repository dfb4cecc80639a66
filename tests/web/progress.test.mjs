// Progress that survives the tab: a level won with touches reaches the
// level-complete screen and a reload resumes at the next level; a damaged
// stored value is reported, kept aside, and the game starts with defaults
// while everything else the site stored stays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  launchBrowser, serveSite, openPhone, waitForGame, waitForState, touchSession, tapUi, ui,
  swipeCell,
} from './support.mjs';

test('a won level is kept: the reload resumes at the next level', { timeout: 180000 },
  async () => {
    const browser = await launchBrowser();
    const { server, url } = await serveSite();
    try {
      const phone = await openPhone(browser);
      const page = await phone.newPage();
      await page.goto(url);
      await waitForGame(page);
      let touch = await touchSession(page);
      await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
      await waitForState(page, (s) => s.state === 'InGame' && s.cells.length === 2, 'level 1');
      assert.equal((await ui(page, 'MainCanvas/InGameHUD/LevelText')).text, '1');
      await page.waitForTimeout(2000);
      // The first level: two reds side by side.
      await swipeCell(page, touch, 0, 0, 'R');
      await waitForState(page, (s) => s.state === 'LevelComplete', 'the level-complete screen');
      assert.ok(await ui(page, 'MainCanvas/LevelComplete/Next'), 'Next shows');

      // Closed without pressing Next, as a player might.
      await page.reload();
      await waitForGame(page);
      touch = await touchSession(page);
      await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
      const next = await waitForState(page, (s) => s.state === 'InGame' && s.cells.length > 0,
                                      'the next level');
      assert.equal((await ui(page, 'MainCanvas/InGameHUD/LevelText')).text, '2');
      assert.deepEqual(next.analytics, ['Start Level_0002']);
      assert.deepEqual(phone.problems, []);
    } finally {
      await browser.close();
      server.close();
    }
  });

test('a damaged stored value is reported and nothing else is lost', { timeout: 180000 },
  async () => {
    const browser = await launchBrowser();
    const { server, url } = await serveSite();
    try {
      const phone = await openPhone(browser);
      const page = await phone.newPage();
      await page.goto(url);
      await waitForGame(page);
      const damaged = 'tintrove-settings 1\nint pp_levels_cleared 3\nint pp_la';
      await page.evaluate((text) => {
        localStorage.setItem('tintrove-settings', text);
        localStorage.setItem('another-app-note', 'kept');
      }, damaged);

      await page.reload();
      await waitForGame(page);
      const notice = await page.evaluate(() => window.tintrove.notices.settings);
      assert.match(notice, /damaged/);
      const stored = await page.evaluate(() => Object.fromEntries(
        Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)])));
      const aside = Object.keys(stored).filter((key) => key.startsWith('tintrove-settings.corrupt-'));
      assert.equal(aside.length, 1);
      assert.equal(stored[aside[0]], damaged);
      assert.ok(notice.includes(aside[0]), notice);
      assert.equal(stored['another-app-note'], 'kept');
      // The game went on with defaults and saves again.
      assert.match(stored['tintrove-settings'], /^tintrove-settings 1\n(.*\n)*int pp_launch_count 1\n/);

      const touch = await touchSession(page);
      await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
      await waitForState(page, (s) => s.state === 'InGame' && s.cells.length === 2, 'level 1');
      assert.equal((await ui(page, 'MainCanvas/InGameHUD/LevelText')).text, '1');
      assert.deepEqual(phone.problems, []);
    } finally {
      await browser.close();
      server.close();
    }
  });
