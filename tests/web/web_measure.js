// SPDX-License-Identifier: GPL-2.0-or-later
// The web edition's figures, for the README's table (a measurement, not a
// test: it prints, it does not judge): the CPU of all Chromium's processes
// while the page waits at the menu, at a blinking cursor and at ORBITS2's
// "DRAW GRID <N,Y>?" prompt, the time to the first screen over an emulated
// Fast 3G link (cache empty, no offline copy yet), and the site's sizes.
//
//   node web_measure.js SITE_DIR
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve, launch} = require('./web_site');

const siteDir = process.argv[2];
if (!siteDir) {
  console.error('usage: node web_measure.js SITE_DIR');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'astralux-measure-'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// CPU of all the browser's processes over ten seconds, after two to settle.
async function idleCpu(browser, where) {
  const cdp = await browser.target().createCDPSession();
  const sample = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
  await sleep(2000);
  const a = await sample();
  const t0 = Date.now();
  await sleep(10000);
  const b = await sample();
  const seconds = (Date.now() - t0) / 1000;
  let total = 0;
  for (const p of b) {
    const before = a.find((q) => q.id === p.id);
    if (before) total += p.cpuTime - before.cpuTime;
  }
  console.log('idle cpu ' + where + ', all browser processes: ' + (100 * total / seconds).toFixed(1) + ' % of a core');
}

async function untilText(page, text) {
  await page.waitForFunction((t) => window.astralux.screenText().includes(t), {timeout: 60000, polling: 200}, text);
}

async function main() {
  const server = await serve(siteDir);
  const base = 'http://127.0.0.1:' + server.address().port + '/index.html';
  const browser = await launch(path.join(work, 'profile'));
  try {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1024, height: 860});
    await page.goto(base + '?program=TITLE&clock=1986-03-22%2022:05:00');
    await page.waitForFunction(() => window.astralux && window.astralux.firstScreenMs !== null, {timeout: 60000});
    await page.focus('#screen');
    await page.keyboard.press('x');
    await untilText(page, 'SELECT ONE');
    console.log('first screen from 127.0.0.1: ' + await page.evaluate(() => window.astralux.firstScreenMs) + ' ms');
    await idleCpu(browser, 'at the menu');
    await page.keyboard.press('1');
    await untilText(page, 'CHOOSE');
    await idleCpu(browser, 'at a blinking cursor (ORBSETUP)');
    await page.keyboard.press('Enter');
    await page.keyboard.type('IN');
    await page.keyboard.press('Enter');
    await untilText(page, 'RA-DEC OR SPACE');
    await page.keyboard.press('R');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    await untilText(page, 'RUN HI-RES');
    await page.keyboard.press('H');
    await untilText(page, 'COLOR (1-15)');
    await page.keyboard.type('15');
    await page.keyboard.press('Enter');
    await untilText(page, 'DRAW GRID');
    await idleCpu(browser, 'at DRAW GRID <N,Y>? (ORBITS2)');
    await context.close();
    // Last, so its slow copy for offline use does not run beside the idle figures.
    {
      const context = await browser.createIncognitoBrowserContext();
      const page = await context.newPage();
      const cdp = await page.target().createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
      // DevTools' "Fast 3G".
      await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 562.5,
        downloadThroughput: 1.6 * 1024 * 1024 / 8 * 0.9, uploadThroughput: 750 * 1024 / 8 * 0.9});
      await page.goto(base + '?program=TITLE');
      await page.waitForFunction(() => window.astralux && window.astralux.firstScreenMs !== null, {timeout: 120000});
      console.log('first screen over Fast 3G: ' + await page.evaluate(() => window.astralux.firstScreenMs) + ' ms');
      await context.close();
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  for (const f of ['astralux.wasm', 'astralux.js', 'astralux.data', 'astralux-page.js', 'index.html']) {
    const size = (name) => fs.existsSync(path.join(siteDir, name)) ? fs.statSync(path.join(siteDir, name)).size : 0;
    console.log('size ' + f + ': ' + size(f) + ' bytes' + (size(f + '.br') ? ', ' + size(f + '.br') + ' as brotli, ' +
                size(f + '.gz') + ' as gzip' : ''));
  }
  fs.rmSync(work, {recursive: true, force: true});
}

main().catch((e) => { console.error(e); process.exit(1); });
