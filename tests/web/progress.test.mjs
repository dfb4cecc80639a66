// Progress that survives the tab: a level won with touches reaches the
// level-complete screen and a reload resumes at the next level; a damaged
// stored value is reported, the original kept aside, and the game starts with
// that value's default while all else it and the site stored stays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  JourneyMs, journey, waitForGame, waitForState, waitForBoardStill, touchSession, tapUi, ui,
  swipeCell,
} from './support.mjs';

// Taps Play and waits for the level's board; returns its HUD's level number.
async function playLevel(page) {
  const touch = await touchSession(page);
  await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
  await waitForState(page, (s) => s.state === 'InGame' && s.cells.length > 0, 'the board');
  return { touch, level: (await ui(page, 'MainCanvas/InGameHUD/LevelText')).text };
}

test('a won level is kept: the reload resumes at the next level', { timeout: JourneyMs },
  () => journey(async ({ page, url }) => {
    await page.goto(url);
    await waitForGame(page);
    const { touch, level } = await playLevel(page);
    assert.equal(level, '1');
    await waitForBoardStill(page);
    // The first level: two reds side by side.
    await swipeCell(page, touch, 0, 0, 'R');
    await waitForState(page, (s) => s.state === 'LevelComplete', 'the level-complete screen');
    assert.ok(await ui(page, 'MainCanvas/LevelComplete/Next'), 'Next shows');

    // Closed without pressing Next, as a player might.
    await page.reload();
    await waitForGame(page);
    assert.equal((await playLevel(page)).level, '2');
    assert.deepEqual((await page.evaluate(() => window.tintrove.state())).analytics,
                     ['Start Level_0002']);
  }));

test('a damaged stored value is reported and nothing else is lost', { timeout: JourneyMs },
  () => journey(async ({ page, url }) => {
    await page.goto(url);
    await waitForGame(page);
    // Three levels cleared, and a volume that no longer reads.
    const damaged = 'tintrove-settings 1\nint pp_levels_cleared 3\nint pp_nux_finished 1\n' +
      'float music_volume abc\n';
    await page.evaluate((text) => {
      localStorage.setItem('tintrove-settings', text);
      localStorage.setItem('another-app-note', 'kept');
    }, damaged);

    await page.reload();
    await waitForGame(page);
    const notice = await page.evaluate(() => window.tintrove.notices.settings);
    assert.match(notice, /damaged/);
    assert.match(notice, /music_volume/);
    const stored = await page.evaluate(() => Object.fromEntries(
      Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)])));
    const aside = Object.keys(stored).filter((key) => key.startsWith('tintrove-settings.corrupt-'));
    assert.equal(aside.length, 1);
    assert.equal(stored[aside[0]], damaged);
    assert.ok(notice.includes(aside[0]), notice);
    assert.equal(stored['another-app-note'], 'kept');
    // The volume is back to its default; the progress is all there.
    const settings = stored['tintrove-settings'];
    assert.match(settings, /^tintrove-settings 1\n/);
    assert.match(settings, /\nfloat music_volume 0.3\n/);
    assert.match(settings, /\nint pp_levels_cleared 3\n/);
    assert.equal((await playLevel(page)).level, '4');
  }));
