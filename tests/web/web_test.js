// SPDX-License-Identifier: GPL-2.0-or-later
// Browser test of the web edition: headless Chromium against the site served
// on 127.0.0.1. It plays the key scripts of the snapshot cases in the page and
// compares the canvas's native pixels with the headless host's snapshots of
// the same scripts, types the menu's keys as a user would, finds a saved file
// again after a reload, and downloads a picture as PNG.
//
//   node web_test.js SITE_DIR ASTRALUX_BINARY [--measure]
//
// --measure also reports the idle CPU at a prompt (Chromium's own process
// figures), the time to the first screen and the build's sizes.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {PNG} = require('pngjs');

const [siteDir, binary] = process.argv.slice(2);
const measure = process.argv.includes('--measure');
if (!siteDir || !binary) {
  console.error('usage: node web_test.js SITE_DIR ASTRALUX_BINARY [--measure]');
  process.exit(2);
}
const top = path.resolve(__dirname, '../..');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'astralux-web-'));

// Every case of the snapshot list: the menu, ORBITS2 runs with a pause and
// identify mode, ORBITS, both sky views with their tables, STARSET, PICVIEW.
const cases = fs.readFileSync(path.join(top, 'tests/snapshots/cases.txt'), 'utf8').split('\n')
  .map((line) => line.match(/^(\S+)\s+(\S+)\s+(.*)$/))
  .filter((m) => m && !m[1].startsWith('#'))
  .map((m) => ({name: m[1], program: m[2], keys: m[3]}));

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures += 1;
}

// --- the headless host's snapshots of the same scripts -----------------------------------------

function headlessSnapshots(c) {
  const dir = path.join(work, c.name);
  fs.mkdirSync(dir);
  for (const f of fs.readdirSync(path.join(top, 'data'))) {
    if (!f.endsWith('.md') && !f.endsWith('.csv') && fs.statSync(path.join(top, 'data', f)).isFile())
      fs.copyFileSync(path.join(top, 'data', f), path.join(dir, f));
  }
  fs.writeFileSync(path.join(work, c.name + '.keys'), c.keys);
  execFileSync(binary, ['--headless', '--dir', dir, '--keys', path.join(work, c.name + '.keys'),
                        '--snap', path.join(work, c.name), '--timeout', '120', c.program]);
  const shots = {};
  for (const f of fs.readdirSync(work)) {
    const m = f.match(new RegExp('^' + c.name + '-(.+)\\.png$'));
    if (m) shots[m[1]] = PNG.sync.read(fs.readFileSync(path.join(work, f)));
  }
  return shots;
}

function samePixels(png, shot) {
  if (!shot || png.width !== shot.width || png.height !== shot.height) return false;
  for (let i = 0; i < png.data.length; ++i) if (png.data[i] !== shot.pixels[i]) return false;
  return true;
}

// --- the site, served on 127.0.0.1 --------------------------------------------------------------

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(siteDir, path.basename(name));
    fs.readFile(file, (error, body) => {
      if (error) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumArgs(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--disable-default-apps', '--user-data-dir=' + profile,
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function openPage(context, url, script) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log('page console: ' + m.text()); });
  if (script !== undefined) await page.evaluateOnNewDocument((s) => { window.astraluxScript = s; }, script);
  // A zone that places no LATLON.DAT (UTC is Greenwich's): the page's folder starts as the headless
  // runs' folders do.
  await page.emulateTimezone('Etc/GMT+6');
  await page.setViewport({width: 1024, height: 860});
  await page.goto(url);
  await page.waitForFunction(() => window.astralux && window.astralux.firstScreenMs !== null, {timeout: 60000});
  return page;
}

async function main() {
  const expected = {};
  for (const c of cases) expected[c.name] = headlessSnapshots(c);

  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port + '/index.html';
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: chromiumArgs(path.join(work, 'profile')),
    headless: 'new',
  });
  try {
    // 1. Key scripts played in the page give the headless host's pictures.
    for (const c of cases) {
      const context = await browser.createIncognitoBrowserContext();
      const page = await openPage(context, base + '?program=' + c.program, c.keys);
      await page.waitForFunction(() => window.astralux.script !== null, {timeout: 240000, polling: 200});
      const status = await page.evaluate(() => window.astralux.script);
      check(status.code === 0, c.name + ': script played to its end (' + JSON.stringify(status) + ')');
      for (const [name, png] of Object.entries(expected[c.name])) {
        const shot = await page.evaluate((n) => window.astralux.snapshots[n], name);
        check(samePixels(png, shot), c.name + ' ' + name + ': canvas equals the headless snapshot');
      }
      if (c.name === 'sky-high') await fileChecks(context, page);
      await context.close();
    }

    // 2. The menu typed key by key, as a user would.
    {
      const context = await browser.createIncognitoBrowserContext();
      const page = await openPage(context, base + '?program=TITLE&clock=1986-03-22%2022:05:00');
      await page.focus('#screen');
      await page.keyboard.press('x');
      await page.waitForFunction(() => window.astralux.screenText().includes('SELECT ONE'), {timeout: 60000});
      await new Promise((r) => setTimeout(r, 500));
      const shot = await page.evaluate(() => window.astralux.nativePixels());
      check(samePixels(expected['title-menu'].menu, shot), 'typed menu: canvas equals the headless snapshot');
      // Keys the browser would take for itself reach the program instead.
      const kept = await page.evaluate(() => {
        const e = new KeyboardEvent('keydown', {key: 'F5', bubbles: true, cancelable: true});
        document.getElementById('screen').dispatchEvent(e);
        return e.defaultPrevented;
      });
      check(kept, 'typed menu: F5 is kept from the browser');
      // F12: the window's 4:3 screenshot, as a download.
      const shots = path.join(work, 'shots');
      fs.mkdirSync(shots);
      const cdp = await page.target().createCDPSession();
      await cdp.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: shots});
      await page.keyboard.press('F12');
      const shotFile = path.join(shots, 'screenshot-0001.png');
      for (let i = 0; i < 100 && !fs.existsSync(shotFile); ++i) await new Promise((r) => setTimeout(r, 100));
      let shotPng = null;
      try { shotPng = PNG.sync.read(fs.readFileSync(shotFile)); } catch (e) {}
      check(shotPng && shotPng.width >= 1280 && shotPng.width * 3 === shotPng.height * 4,
            'typed menu: F12 downloads a 4:3 screenshot (' + (shotPng ? shotPng.width + 'x' + shotPng.height : 'none') + ')');
      // On to ORBSETUP's form by RETURN and letters, as orbit-chart's script does.
      if (measure) {
        console.log('time to first screen: ' + await page.evaluate(() => window.astralux.firstScreenMs) + ' ms');
        await measureIdle(browser, 'at the menu');
      }
      await page.keyboard.press('1');
      await page.waitForFunction(() => window.astralux.screenText().includes('CHOOSE'), {timeout: 60000});
      if (measure) await measureIdle(browser, 'at a blinking cursor (ORBSETUP)');
      await page.keyboard.press('Enter');
      await page.keyboard.type('IN');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.astralux.screenText().includes('RA-DEC OR SPACE'), {timeout: 60000});
      await new Promise((r) => setTimeout(r, 500));
      const form = await page.evaluate(() => window.astralux.nativePixels());
      check(samePixels(expected['orbit-chart'].form, form), 'typed form: canvas equals the headless snapshot');
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  if (measure) {
    for (const f of ['astralux.wasm', 'astralux.js', 'astralux.data', 'astralux-page.js', 'index.html'])
      console.log('size ' + f + ': ' + fs.statSync(path.join(siteDir, f)).size + ' bytes');
  }
  fs.rmSync(work, {recursive: true, force: true});
  console.log(failures ? failures + ' check(s) failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

// The sky saved as SKY.PIC is there after a reload, and downloads as PNG.
async function fileChecks(context, page) {
  await page.evaluate(() => window.astralux.stored());
  const again = await context.newPage();
  await again.emulateTimezone('Etc/GMT+6');
  await again.goto(page.url());
  await again.waitForFunction(() => window.astralux && window.astralux.firstScreenMs !== null, {timeout: 60000});
  await page.close();
  const files = await again.evaluate(() => window.astralux.files());
  check(files.includes('SKY.PIC'), 'reload: SKY.PIC saved before the reload is in the suite folder');
  // A file chosen by the user goes into the folder under the suite's name for it.
  const chosen = path.join(work, 'myplace.dat');
  fs.copyFileSync(path.join(top, 'data', 'LATLON.DAT'), chosen);
  const input = await again.$('#add');
  await input.uploadFile(chosen);
  await again.waitForFunction(() => window.astralux.files().includes('MYPLACE.DAT'), {timeout: 10000}).catch(() => {});
  const added = await again.evaluate(() => window.astralux.files().includes('MYPLACE.DAT'));
  check(added, 'add files: a chosen file is in the suite folder as MYPLACE.DAT');
  await again.evaluate(() => window.astralux.stored());
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, {recursive: true});
  const cdp = await again.target().createCDPSession();
  await cdp.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await again.waitForSelector('a[data-png="SKY.PIC"][data-mode="high"]', {timeout: 30000});
  await again.click('a[data-png="SKY.PIC"][data-mode="high"]');
  const file = path.join(downloads, 'SKY.png');
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
  let png = null;
  try { png = PNG.sync.read(fs.readFileSync(file)); } catch (e) {}
  check(png && png.width === 640 && png.height === 200, 'download: SKY.PIC as a 640x200 PNG');
  // The desktop's --export of the headless run's SKY.PIC gives the same pixels.
  const desktop = path.join(work, 'SKY-desktop.png');
  execFileSync(binary, ['--export', path.join(work, 'sky-high', 'SKY.PIC'), desktop]);
  const desktopPng = PNG.sync.read(fs.readFileSync(desktop));
  check(png && samePixels(desktopPng, {width: png.width, height: png.height, pixels: png.data}),
        'download: the PNG shows the pixels of the desktop\'s export of the same picture');
  const inPage = await again.evaluate(() => window.astralux.picturePng('SKY.PIC', 1));
  check(png && inPage && Buffer.from(inPage).equals(fs.readFileSync(file)), 'download: the PNG is the export\'s bytes');
}

// CPU of all the browser's processes over ten seconds while the page waits
// for a key.
async function measureIdle(browser, where) {
  const cdp = await browser.target().createCDPSession();
  const sample = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
  await new Promise((r) => setTimeout(r, 2000));
  const a = await sample();
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, 10000));
  const b = await sample();
  const seconds = (Date.now() - t0) / 1000;
  let total = 0;
  for (const p of b) {
    const before = a.find((q) => q.id === p.id);
    if (before) total += p.cpuTime - before.cpuTime;
  }
  console.log('idle cpu ' + where + ', all browser processes: ' + (100 * total / seconds).toFixed(1) + '% of a core');
}

main().catch((e) => { console.error(e); process.exit(1); });
