// Symbols on a phone: the player turns them on in the settings screen and the
// rings of the first level, drawn by WebGL 2, show their colour's symbol in
// light ink where the red ring was; the setting is kept in the page's storage.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  JourneyMs, journey, waitForGame, waitForState, waitForBoardStill, waitInPage, touchSession,
  tapUi, cell, screenShot, newlyLightShare, settingsText,
} from './support.mjs';

// A box of CSS pixels round a cell's centre.
async function aroundCell(page, x, y) {
  const spot = await cell(page, x, y);
  assert.ok(spot, `cell ${x},${y} on the screen`);
  return { x: spot.x - 30, y: spot.y - 30, width: 60, height: 60 };
}

// Light ink on the red ring: without symbols about 1 % of the box turns light
// between the two shots, with them about 8 %.

test('turn Symbols on and see them on the rings', { timeout: JourneyMs }, () => journey(async ({ page, url }) => {
  await page.addInitScript((text) => {
    if (!localStorage.getItem('tintrove-settings')) {
      localStorage.setItem('tintrove-settings', text);
    }
  }, settingsText({ pp_nux_finished: 1 }));
  await page.goto(url);
  await waitForGame(page);
  const touch = await touchSession(page);
  await tapUi(page, touch, 'MainCanvas/MainMenu/Play');
  await waitForState(page, (s) => s.state === 'InGame' && s.cells.length > 1, 'the first level');
  // The camera eases into its framing first.
  await waitForBoardStill(page);
  const box = await aroundCell(page, 0, 0);
  const plain = await screenShot(page, box);

  await tapUi(page, touch, 'MainCanvas/InGameHUD/SettingsButton');
  await tapUi(page, touch, 'MainCanvas/Settings/Card/SymbolsToggle');
  await tapUi(page, touch, 'MainCanvas/Settings/Card/Close');
  await waitInPage(page, () => window.tintrove.ui('MainCanvas/Settings/Card') === null, null,
                   'the settings card gone');
  const marked = await screenShot(page, box);

  const share = await newlyLightShare(page, plain, marked);
  assert.ok(share > 0.04, `the ring shows its symbols (${(share * 100).toFixed(2)} % of the box newly inked)`);
  const stored = await page.evaluate(() => localStorage.getItem('tintrove-settings'));
  assert.match(stored, /^int symbols 1$/m);
}));
