// The level map under a finger: the menu's Levels opens it on the page of the
// level reached, its pages turn by touch, and a cleared level's tile plays
// that level again while the stored progress stays where it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  JourneyMs, WaitMs, journey, waitForGame, waitForState, touchSession, tapUi, ui, settingsText,
} from './support.mjs';

test('pick a cleared level on the level map', { timeout: JourneyMs }, () => journey(async ({ page, url }) => {
  await page.addInitScript((text) => {
    if (!localStorage.getItem('tintrove-settings')) {
      localStorage.setItem('tintrove-settings', text);
    }
  }, settingsText({ pp_levels_cleared: 25, pp_nux_finished: 1, pp_level_2_best: 9 }));
  await page.goto(url);
  await waitForGame(page);
  const touch = await touchSession(page);
  const map = 'MainCanvas/LevelMap';
  await tapUi(page, touch, 'MainCanvas/MainMenu/Levels');
  assert.equal((await tapUi(page, touch, `${map}/Grid/Tile5/Number`)).text, '26',
               'the map opens on the page of level 26, the level reached');
  // Tapping a tile's number taps its tile; level 26 plays on from there,
  // so go back and turn the page by touch instead.
  await waitForState(page, (s) => s.state === 'InGame', 'level 26 started');
  await page.reload();
  await waitForGame(page);
  const again = await touchSession(page);
  await tapUi(page, again, 'MainCanvas/MainMenu/Levels');
  await tapUi(page, again, `${map}/PrevPage`);
  await page.waitForFunction((path) => window.tintrove.ui(path)?.text === '3',
                             `${map}/Grid/Tile2/Number`, { timeout: WaitMs });
  assert.equal((await ui(page, `${map}/Grid/Tile2/Result`)).text, 'Best 9');
  await tapUi(page, again, `${map}/Grid/Tile2`);
  const playing = await waitForState(page, (s) => s.state === 'InGame' &&
    s.analytics.at(-1) === 'Start Level_0003', 'level 3 played again');
  assert.ok(playing.cells.length > 0);
  const stored = await page.evaluate(() => localStorage.getItem('tintrove-settings'));
  assert.match(stored, /^int pp_levels_cleared 25$/m);
}));
