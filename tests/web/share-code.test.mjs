// Share codes in the browser: a damaged code in the page's address is refused
// with its reason, a code pasted from the menu plays its level with its moves
// played back, a link opened while the game runs plays too, and none of it
// changes the player's stored progress or stays in the address.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  JourneyMs, WaitMs, journey, waitForGame, waitForState, touchSession, tapUi, settingsText,
} from './support.mjs';

// The first shipped level's layout (two red rings side by side) with its
// winning move, as `tintrove code data/Levels/Level_0001.txt 0,0:R` makes it.
const Code = 'AQwCAQHfQ0v_AvAAAQOmqe--';
const Damaged = 'AQwCAQHfQ0v_AvAAAQOmqe-A';

test('share codes from the address and the paste prompt', { timeout: JourneyMs }, () => journey(async ({ page, url }) => {
  await page.addInitScript((text) => {
    if (!localStorage.getItem('tintrove-settings')) {
      localStorage.setItem('tintrove-settings', text);
    }
  }, settingsText({ pp_levels_cleared: 7, pp_nux_finished: 1 }));
  // The menu says why a damaged code is refused.
  await page.goto(`${url}#code=${Damaged}`);
  await waitForGame(page);
  const notice = 'MainCanvas/MainMenu/CodeNotice';
  await page.waitForFunction((path) => window.tintrove.ui(path), notice, { timeout: WaitMs });
  assert.match((await page.evaluate((path) => window.tintrove.ui(path), notice)).text,
               /^This code cannot be played: its check does not match/);
  assert.equal((await waitForState(page, (s) => s.state === 'MainMenu', 'the menu')).state,
               'MainMenu');
  assert.equal(await page.evaluate(() => location.hash), '', 'the code leaves the address');

  // The menu's paste button asks for the code and plays it.
  page.once('dialog', (dialog) => dialog.accept(`https://example.org/tintrove/#code=${Code}`));
  const touch = await touchSession(page);
  await tapUi(page, touch, 'MainCanvas/MainMenu/PasteCode');
  const won = await waitForState(page, (s) => s.state === 'LevelComplete' && s.won,
                                 'the pasted code played back to its win');
  assert.equal(won.steps, 1);

  // A link followed while the game runs plays its code as well.
  await page.evaluate((code) => { location.hash = `#code=${code}`; }, Code);
  await waitForState(page, (s) => s.state === 'InGame', 'the linked code started');
  await waitForState(page, (s) => s.state === 'LevelComplete' && s.won, 'its win');
  // Over the game, the page itself says why a code is refused.
  await page.evaluate((code) => { location.hash = `#code=${code}`; }, Damaged);
  await page.waitForFunction(() => window.tintrove.notices.code, null, { timeout: WaitMs });
  assert.match(await page.evaluate(() => window.tintrove.notices.code),
               /^This share code cannot be played: its check does not match/);
  assert.equal((await waitForState(page, (s) => s.state === 'LevelComplete', 'no change')).steps, 1);

  const stored = await page.evaluate(() => localStorage.getItem('tintrove-settings'));
  assert.match(stored, /^int pp_levels_cleared 7$/m, 'a shared level moves no progress');
  assert.doesNotMatch(stored, /pp_level_cat\.[^ ]*_best /, 'nor stores a best of the play order');
}));
