// Symbols on a phone: the player turns them on in the settings screen and the
// rings of the first level, drawn by WebGL 2, show their colour's symbol in
// light ink where the red ring was; the setting is kept in the page's storage.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  journey, waitForGame, waitForState, touchSession, tapUi, cell, screenPixels, settingsText,
} from './support.mjs';

// A box of CSS pixels round a cell's centre.
async function aroundCell(page, x, y) {
  const spot = await cell(page, x, y);
  assert.ok(spot, `cell ${x},${y} on the screen`);
  return { x: spot.x - 30, y: spot.y - 30, width: 60, height: 60 };
}

// Light ink on the red ring: without symbols about 1 % of the box turns light
// between the two shots, with them about 8 %.
const light = (data, at) => Math.min(data[at], data[at + 1], data[at + 2]) > 200;

test('turn Symbols on and see them on the rings', { timeout: 180000 }, () => journey(async ({ page, url }) => {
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
  await page.waitForTimeout(2000);
  const box = await aroundCell(page, 0, 0);
  const plain = await screenPixels(page, box);

  await tapUi(page, touch, 'MainCanvas/InGameHUD/SettingsButton');
  await tapUi(page, touch, 'MainCanvas/Settings/Card/SymbolsToggle');
  await tapUi(page, touch, 'MainCanvas/Settings/Card/Close');
  await page.waitForTimeout(1000);
  const marked = await screenPixels(page, box);

  assert.equal(marked.data.length, plain.data.length);
  let inked = 0;
  for (let at = 0; at < plain.data.length; at += 4) {
    inked += light(marked.data, at) && !light(plain.data, at) ? 1 : 0;
  }
  const share = inked / (plain.data.length / 4);
  assert.ok(share > 0.04, `the ring shows its symbols (${(share * 100).toFixed(2)} % of the box newly inked)`);
  const stored = await page.evaluate(() => localStorage.getItem('tintrove-settings'));
  assert.match(stored, /^int symbols 1$/m);
}));
