// A player's first touches: the page loads and draws at the phone's
// resolution, Play is tapped, a stack is swiped with touch events and the
// state hook shows the move, and tapping Undo takes it back; the page never
// scrolls or zooms under the finger.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  journey, waitForGame, waitForState, touchSession, tapUi, swipeCell, ringsByCell,
  distinctColours, settingsText,
} from './support.mjs';

test('tap Play, swipe a stack, undo it', { timeout: 180000 }, () => journey(async ({ page, url }) => {
  // A player who has cleared four levels: the fifth is three reds in a row,
  // won in two moves, so the first move leaves something to undo.
  await page.addInitScript((text) => {
    if (!localStorage.getItem('tintrove-settings')) {
      localStorage.setItem('tintrove-settings', text);
    }
  }, settingsText({ pp_levels_cleared: 4, pp_nux_finished: 1 }));
  await page.goto(url);
  await waitForGame(page);

  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height };
  });
  assert.deepEqual(canvas, { width: 1170, height: 2532 });
  assert.ok(await distinctColours(page) > 20, 'the main menu is drawn');

  const touch = await touchSession(page);
  await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
  const start = await waitForState(page, (s) => s.state === 'InGame' && s.cells.length === 3,
                                   'the level on the board');
  assert.deepEqual(Object.values(ringsByCell(start)).map((rings) => rings.length), [1, 1, 1]);
  // The camera eases into its framing before the board takes a swipe.
  await page.waitForTimeout(2000);

  await swipeCell(page, touch, 2, 0, 'L');
  const moved = await waitForState(page, (s) => s.steps === 1 &&
    ringsByCell(s)['1,0'].length === 2 && ringsByCell(s)['2,0'].length === 0, 'the move');
  assert.equal(moved.won, false);

  await tapUi(page, touch, 'MainCanvas/InGameHUD/ResetPanel/Undo');
  const undone = await waitForState(page, (s) => s.steps === 0 &&
    Object.values(ringsByCell(s)).every((rings) => rings.length === 1), 'the undo');
  assert.deepEqual(ringsByCell(undone), ringsByCell(start));

  const view = await page.evaluate(() => ({
    scroll: [window.scrollX, window.scrollY],
    zoom: window.visualViewport ? window.visualViewport.scale : 1,
  }));
  assert.deepEqual(view, { scroll: [0, 0], zoom: 1 });
}));
