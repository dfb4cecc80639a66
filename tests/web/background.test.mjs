// A page sent to the background pauses the game and mutes it; coming back
// resumes both. The sound starts with the player's first touch. A drawing
// context the browser takes away (as phones do to pages in the background)
// comes back with the game drawn as before.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  JourneyMs, journey, waitForGame, waitForState, waitForBoardStill, waitInPage, frameSeconds,
  touchSession, tapUi, swipeCell, state, distinctColours,
} from './support.mjs';

// As the browser reports a tab switched away from (or back to).
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  Object.defineProperty(document, 'visibilityState', {
    value: h ? 'hidden' : 'visible', configurable: true,
  });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('the background pauses and mutes, the foreground resumes', { timeout: JourneyMs },
  () => journey(async ({ page, url }) => {
    // Keeps the sound's Web Audio contexts in view.
    await page.addInitScript(() => {
      const Real = window.AudioContext;
      window.audioContexts = [];
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          window.audioContexts.push(this);
        }
      };
    });
    const audio = () => page.evaluate(() => window.audioContexts.map((context) => context.state));
    await page.goto(url);
    await waitForGame(page);
    assert.deepEqual(await audio(), ['suspended']);

    const touch = await touchSession(page);
    await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
    await waitForState(page, (s) => s.state === 'InGame' && s.cells.length === 2, 'level 1');
    assert.deepEqual(await audio(), ['running']);
    await waitForBoardStill(page);

    // The winning move, then away at once: the end of the level (3.5 s of
    // game time) must wait for the player's return.
    await swipeCell(page, touch, 0, 0, 'R');
    await setHidden(page, true);
    await frameSeconds(page, 5);
    const paused = await state(page);
    assert.equal(paused.state, 'InGame');
    assert.equal(paused.won, true);
    assert.deepEqual(await audio(), ['suspended']);

    await setHidden(page, false);
    await waitForState(page, (s) => s.state === 'LevelComplete', 'the level-complete screen');
    assert.deepEqual(await audio(), ['running']);
  }));

test('a lost drawing context comes back and the game goes on', { timeout: JourneyMs },
  () => journey(async ({ page, url }) => {
    const warnings = [];
    page.on('console', (message) => {
      if (message.type() === 'warning' && /WebGL/.test(message.text())) {
        warnings.push(message.text());
      }
    });
    await page.goto(url);
    await waitForGame(page);
    await page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl2')
        .getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    // The page puts the canvas away while it has nothing to show, and shows
    // it again once the game has drawn into the new context.
    const waiting = (wanted) => waitInPage(page,
      (w) => document.getElementById('canvas').classList.contains('waiting') === w, wanted,
      wanted ? 'the canvas put away' : 'the canvas drawn again');
    await waiting(true);
    assert.equal(await distinctColours(page), 1);
    await page.evaluate(() => window.loseContext.restoreContext());
    await waiting(false);
    assert.ok(await distinctColours(page) > 20, 'drawn again');

    const touch = await touchSession(page);
    await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
    await waitForState(page, (s) => s.state === 'InGame' && s.cells.length === 2, 'level 1');
    assert.deepEqual(warnings, []);
  }));
