// A player's first touches: the page loads and draws at the phone's full
// resolution; Play is tapped, a stack is swiped with touch events and the
// state hook shows the move, and tapping Undo takes it back; the keyboard's
// Control+Y redoes it and Control+Z undoes it again; the board's chances are
// worked out between frames; the page never scrolls or zooms under the finger.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  Phone, JourneyMs, journey, waitForGame, waitForState, waitForBoardStill, touchSession, tapUi,
  swipeCell, ringsByCell, distinctColours, settingsText,
} from './support.mjs';

const canvasSize = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  return { width: c.width, height: c.height };
});

// The one journey at the phone's three device pixels a CSS pixel: the canvas
// takes the device pixel ratio, which the journeys' smaller phone leaves at 1.
test('the page draws at the phone\'s full resolution', { timeout: JourneyMs },
  () => journey(async ({ page, url }) => {
    await page.goto(url);
    await waitForGame(page);
    assert.deepEqual(await canvasSize(page), { width: 1170, height: 2532 });
    assert.ok(await distinctColours(page) > 20, 'the main menu is drawn');
  }, { device: Phone }));

test('tap Play, swipe a stack, undo it', { timeout: JourneyMs }, () => journey(async ({ page, url }) => {
  // A player who has cleared four levels: the fifth has two stacks of one
  // colour side by side and takes more than one move, so the first move
  // leaves something to undo.
  await page.addInitScript((text) => {
    if (!localStorage.getItem('tintrove-settings')) {
      localStorage.setItem('tintrove-settings', text);
    }
  }, settingsText({ pp_levels_cleared: 4, pp_nux_finished: 1 }));
  await page.goto(url);
  await waitForGame(page);

  assert.deepEqual(await canvasSize(page), { width: 390, height: 844 });
  assert.ok(await distinctColours(page) > 20, 'the main menu is drawn');

  const touch = await touchSession(page);
  await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
  const start = await waitForState(page, (s) => s.state === 'InGame' && s.cells.length > 1,
                                   'the level on the board');
  const before = ringsByCell(start);
  // A stack that can go onto its left neighbour: one ring each, the same colour.
  const pair = start.cells.find((c) => {
    const left = before[`${c.x - 1},${c.y}`];
    return c.rings.length === 1 && left && left.length === 1 && left[0] === c.rings[0].color;
  });
  assert.ok(pair, 'the level has two like rings side by side');
  // The camera eases into its framing before the board takes a swipe.
  await waitForBoardStill(page);

  await swipeCell(page, touch, pair.x, pair.y, 'L');
  const from = `${pair.x},${pair.y}`;
  const onto = `${pair.x - 1},${pair.y}`;
  const moved = await waitForState(page, (s) => s.steps === 1 &&
    ringsByCell(s)[onto].length === 2 && ringsByCell(s)[from].length === 0, 'the move');
  assert.equal(moved.won, false);

  await tapUi(page, touch, 'MainCanvas/InGameHUD/ResetPanel/Undo');
  const undone = await waitForState(page, (s) => s.steps === 0 &&
    ringsByCell(s)[onto].length === 1 && ringsByCell(s)[from].length === 1, 'the undo');
  assert.deepEqual(ringsByCell(undone), ringsByCell(start));

  await page.keyboard.press('Control+Y');
  const redone = await waitForState(page, (s) => s.steps === 1, 'the redo');
  assert.deepEqual(ringsByCell(redone), ringsByCell(moved));
  await page.keyboard.press('Control+Z');
  await waitForState(page, (s) => s.steps === 0 && ringsByCell(s)[from].length === 1, 'the undo by key');
  const known = await waitForState(page, (s) => s.winnable !== null, 'the board\'s chances');
  assert.equal(known.winnable, true);
  assert.ok(known.bestRemaining > 0);

  const view = await page.evaluate(() => ({
    scroll: [window.scrollX, window.scrollY],
    zoom: window.visualViewport ? window.visualViewport.scale : 1,
  }));
  assert.deepEqual(view, { scroll: [0, 0], zoom: 1 });
}));
