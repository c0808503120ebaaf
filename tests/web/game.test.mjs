// The browser build in Debian's headless Chromium (software WebGL 2): the menu drawn on a phone held
// either way, a round started and played by touch, the pause control, the autopilot's tournament to the
// reward page, a purchase kept across a browser restart, one tab at a time, play offline after the first
// visit, and a clear word without WebGL 2. Pictures are kept in build/web-test/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';

import {
  keptStore, open, openGame, phone, phoneOnItsSide, readKept, recordInStore, serve, storeWithRecord,
  tempProfile, writeKept,
} from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(async () => { await server.stop(); });

// The share of the rectangle's pixels (device pixels) that are clearly green.
function greenShare(picture, rect) {
  let green = 0, all = 0;
  for (let y = Math.floor(rect[1]); y < rect[1] + rect[3]; y += 4) {
    for (let x = Math.floor(rect[0]); x < rect[0] + rect[2]; x += 4) {
      const [r, g, b] = picture.at(x, y);
      if (g > r + 40 && g > b + 20) ++green;
      ++all;
    }
  }
  return green / Math.max(all, 1);
}

for (const [name, device] of [['upright', phone], ['on its side', phoneOnItsSide]]) {
  test(`the menu is drawn on a phone ${name}`, { timeout: 180000 }, async () => {
    const browser = await open({ device });
    try {
      const game = await openGame(browser.context, server.url);
      await game.firstFrame();
      const play = await game.object('MenuCanvas/MainPage/PlayButton');
      assert.ok(play && play.shown, 'Play is shown');
      const picture = await game.picture(`menu-${device.viewport.width}x${device.viewport.height}`);
      assert.equal(picture.width, device.viewport.width * 2);
      // Play is drawn where the game says it is: a green button.
      assert.ok(greenShare(picture, play.rect) > 0.4, `Play at ${play.rect} is green in the picture`);
      // And the page around it is not one flat colour.
      const corners = [picture.at(10, 10), picture.at(picture.width >> 1, picture.height >> 1)];
      assert.notDeepEqual(corners[0], corners[1]);
      const errors = game.lines.filter((l) => l.startsWith('page error'));
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
}

test('a tap on Play starts a round, the joystick moves the runner and the pause control pauses',
  { timeout: 420000 }, async () => {
    const browser = await open({ device: phoneOnItsSide });
    try {
      const game = await openGame(browser.context, server.url);
      await game.firstFrame();
      await game.touch('MenuCanvas/MainPage/PlayButton');
      await game.until(async () => (await game.scene()).scene !== 'Menu', 'a round to load', 120000);
      await game.until(() => game.shown('GameCanvas/GameplayUI/Counter'), 'the count', 120000);
      await game.picture('round-count');
      // The runner may move once the count is over.
      await game.until(async () => !(await game.shown('GameCanvas/GameplayUI/Counter')), 'the count to end', 180000);
      const before = (await game.object('Player')).position;
      const stick = await game.centre('GameCanvas/GameplayUI/Joystick');
      await game.drag(stick, { x: stick.x, y: stick.y - 50 }, 5000);
      const moved = (await game.object('Player')).position;
      const distance = Math.hypot(moved[0] - before[0], moved[2] - before[2]);
      assert.ok(distance > 0.5, `the runner moved ${distance.toFixed(2)} m from ${before} to ${moved}`);
      await game.picture('round-moved');
      await game.touch('PauseCanvas/PauseButton');
      await game.until(async () => (await game.scene()).paused, 'the round to pause', 60000);
      await game.picture('round-paused');
    } finally {
      await browser.close();
    }
  });

test('the autopilot plays the tournament on to the reward page', { timeout: 900000 }, async () => {
  // A small window: the software renderer keeps closer to real time.
  const browser = await open({ device: { ...phoneOnItsSide, deviceScaleFactor: 1 } });
  try {
    const game = await openGame(browser.context, server.url + '?autoplay&seed=7&noads');
    await game.firstFrame();
    await game.touch('MenuCanvas/MainPage/PlayButton');
    await game.until(async () => (await game.scene()).scene !== 'Menu', 'the first round', 120000);
    await game.until(async () => (await game.scene()).scene === 'Menu' && game.shown('MenuCanvas/RewardPage'),
      'the reward page', 840000);
    await game.picture('reward');
  } finally {
    await browser.close();
  }
});

test('a purchase, then a browser restart, keeps the coins and the skin', { timeout: 360000 }, async () => {
  const profile = tempProfile();
  const record = { playerName: 'Ana', coins: 1000, gems: 0, trophies: 0, crowns: 0,
    unlockedSkins: ['common_sunny'], currentSkin: 'common_sunny' };
  let browser = await open({ profile });
  let bought;
  try {
    // The record is put into the browser storage before the game is first loaded.
    const blank = await browser.context.newPage();
    await blank.goto(server.url + 'manifest.webmanifest');
    await writeKept(blank, keptStore, storeWithRecord(record));
    await blank.close();
    const game = await openGame(browser.context, server.url);
    await game.firstFrame();
    assert.equal((await game.object('MenuCanvas/Wallet/Coins/Count')).text, '1000');
    await game.touch('MenuCanvas/MainPage/StoreButton');
    await game.until(() => game.shown('MenuCanvas/StorePage'), 'the store');
    await game.touch('MenuCanvas/StorePage/CommonCard/BuyButton');
    await game.until(() => game.shown('MenuCanvas/PopUp'), 'the question');
    await game.touch('MenuCanvas/PopUp/Panel/Confirm');
    await game.until(() => game.shown('MenuCanvas/GiftPage'), 'the gift');
    // The save's copy to the browser storage has started and is reported once done.
    await game.until(() => game.lines.some((l) => l.startsWith('romp: saved to the browser storage')), 'the report');
    await game.page.evaluate(() => Module.rompFlushed());
    bought = recordInStore(await readKept(game.page, keptStore));
    assert.equal(bought.coins, 0);
    assert.equal(bought.unlockedSkins.length, 2);
  } finally {
    await browser.close();
  }
  browser = await open({ profile });
  try {
    const game = await openGame(browser.context, server.url);
    await game.firstFrame();
    assert.equal((await game.object('MenuCanvas/Wallet/Coins/Count')).text, '0');
    const kept = recordInStore(await readKept(game.page, keptStore));
    assert.deepEqual(kept.unlockedSkins, bought.unlockedSkins);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a second tab of the game is refused', { timeout: 180000 }, async () => {
  const browser = await open();
  try {
    const first = await openGame(browser.context, server.url);
    await first.firstFrame();
    const second = await openGame(browser.context, server.url);
    await second.until(async () => (await second.page.textContent('#message')).includes('another tab'),
      'the refusal');
    assert.equal(await second.page.evaluate(() => typeof window.Module), 'undefined', 'the game did not start');
    assert.ok((await first.page.evaluate(() => Module.rompFrames)) > 0);
  } finally {
    await browser.close();
  }
});

test('without WebGL 2 the page says what is wrong', { timeout: 120000 }, async () => {
  const browser = await open({ args: ['--disable-webgl', '--disable-3d-apis'] });
  try {
    const game = await openGame(browser.context, server.url);
    await game.until(async () => (await game.page.textContent('#message')).includes('WebGL 2'), 'the message');
    assert.ok(await game.page.isVisible('#message'));
    await game.picture('no-webgl');
  } finally {
    await browser.close();
  }
});

test('after the first visit the game loads and plays offline', { timeout: 240000 }, async () => {
  const own = await serve();
  const browser = await open();
  try {
    const game = await openGame(browser.context, own.url);
    await game.firstFrame();
    // The service worker has kept every file of the game.
    await game.until(() => game.page.evaluate(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const cache = await caches.open('romp-v1');
      return (await cache.keys()).length >= 8;
    }), 'the offline copy', 120000);
    await game.page.close();  // its tab holds the game's lock
    await own.stop();
    const again = await openGame(browser.context, own.url);
    await again.firstFrame();
    assert.ok(await again.shown('MenuCanvas/MainPage/PlayButton'));
  } finally {
    await browser.close();
  }
});
