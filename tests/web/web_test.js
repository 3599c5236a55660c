// SPDX-License-Identifier: GPL-2.0-or-later
// Browser test of the web edition: headless Chromium against the site served
// on 127.0.0.1. It plays the key scripts of the snapshot cases in the page and
// compares the canvas's native pixels with the headless host's snapshots of
// the same scripts, types the menu's keys as a user would, finds a saved file
// again after a reload, downloads a picture as PNG, and records a run.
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

    // 3. Record: a few steps of an ORBITS2 run, downloaded and read back.
    {
      const context = await browser.createIncognitoBrowserContext();
      const page = await openPage(context, base + '?program=ORBSETUP&clock=1986-03-22%2022:05:00');
      await recordingChecks(page);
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

// A GIF read back: its size and each frame's delay and whole picture (palette indices) as a player
// draws it, every frame over the last, transparent points leaving what is there.
function gifFrames(bytes) {
  const word = (i) => bytes[i] | bytes[i + 1] << 8;
  const width = word(6), height = word(8);
  let pos = 13;
  const palette = [];
  if (bytes[10] & 0x80) {
    for (let i = 0; i < (2 << (bytes[10] & 7)); ++i) palette.push([bytes[pos + 3 * i], bytes[pos + 3 * i + 1], bytes[pos + 3 * i + 2]]);
    pos += 3 * palette.length;
  }
  const blocks = () => {
    const out = [];
    for (let n = bytes[pos++]; n; n = bytes[pos++]) { for (let i = 0; i < n; ++i) out.push(bytes[pos + i]); pos += n; }
    return out;
  };
  const canvas = new Uint8Array(width * height);
  const frames = [];
  let delay = 0, transparent = -1;
  for (;;) {
    const kind = bytes[pos++];
    if (kind === 0x3B || kind === undefined) break;
    if (kind === 0x21) {
      const label = bytes[pos++];
      const body = blocks();
      if (label === 0xF9) { delay = body[1] | body[2] << 8; transparent = body[0] & 1 ? body[3] : -1; }
      continue;
    }
    const left = word(pos), top = word(pos + 2), w = word(pos + 4), h = word(pos + 6);
    pos += 9;
    const minimum = bytes[pos++];
    const data = blocks();
    // LZW: codes of growing width, least significant bit first.
    const clear = 1 << minimum;
    let size = minimum + 1, table = [], prev = null, bits = 0, nbits = 0, at = 0;
    const points = [];
    const reset = () => { table = []; for (let i = 0; i < clear + 2; ++i) table.push([i]); size = minimum + 1; prev = null; };
    reset();
    while (points.length < w * h && at <= data.length) {
      while (nbits < size && at < data.length) { bits |= data[at++] << nbits; nbits += 8; }
      if (nbits < size) break;
      const code = bits & ((1 << size) - 1);
      bits >>>= size; nbits -= size;
      if (code === clear) { reset(); continue; }
      if (code === clear + 1) break;
      let entry;
      if (prev === null) entry = table[code];
      else if (code < table.length) { entry = table[code]; table.push(prev.concat([entry[0]])); }
      else { entry = prev.concat([prev[0]]); table.push(entry); }
      for (const p of entry) points.push(p);
      prev = entry;
      if (table.length === (1 << size) && size < 12) size += 1;
    }
    for (let y = 0; y < h; ++y)
      for (let x = 0; x < w; ++x) {
        const p = points[y * w + x];
        if (p !== transparent) canvas[(top + y) * width + left + x] = p;
      }
    frames.push({delay: delay, canvas: canvas.slice()});
    delay = 0; transparent = -1;
  }
  return {width: width, height: height, palette: palette, frames: frames};
}

// Record pressed, a run started and a few steps played, the run paused, Record pressed again: the
// download is a 640x480 GIF whose last frame is the page's picture at the 4:3 shape.
async function recordingChecks(page) {
  const downloads = path.join(work, 'recordings');
  fs.mkdirSync(downloads, {recursive: true});
  const cdp = await page.target().createCDPSession();
  await cdp.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  const text = (t) => page.waitForFunction((s) => window.astralux.screenText().includes(s), {timeout: 60000}, t);
  await page.click('#record');
  await page.focus('#screen');
  await page.keyboard.press('Enter');
  await page.keyboard.type('IN');
  await page.keyboard.press('Enter');
  await text('RA-DEC OR SPACE');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Enter');
  await text('RUN HI-RES');
  await page.keyboard.type('H');
  await text('COLOR (1-15)');
  await page.keyboard.type('15');
  await page.keyboard.press('Enter');
  await text('1985 AUG 12');
  await page.keyboard.press('x');
  await text('<RETURN>=continue');
  await new Promise((r) => setTimeout(r, 300));
  await page.click('#record');
  const file = path.join(downloads, 'recording-0001.gif');
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
  let gif = null;
  try { gif = gifFrames(fs.readFileSync(file)); } catch (e) { console.log('recording: ' + e.message); }
  check(gif && gif.width === 640 && gif.height === 480 && gif.frames.length >= 10,
        'record: the download is a 640x480 GIF of ' + (gif ? gif.frames.length : 0) + ' frames');
  const native = await page.evaluate(() => window.astralux.nativePixels());
  let same = !!(gif && native && gif.frames.length);
  if (same) {
    // The picture at 640x480: each line of the threefold enlargement's nearer line, as the suite scales.
    const last = gif.frames[gif.frames.length - 1].canvas;
    const fx = 640 / native.width;
    for (let y = 0; y < 480 && same; ++y) {
      const t = Math.min(Math.max((y + 0.5) * 600 / 480 - 0.5, 0), 599);
      const i0 = Math.floor(t);
      const row = Math.floor((Math.round((t - i0) * 256) >= 128 ? Math.min(i0 + 1, 599) : i0) / 3);
      for (let x = 0; x < 640 && same; ++x) {
        const c = gif.palette[last[y * 640 + x]];
        const n = (row * native.width + Math.floor(x / fx)) * 4;
        same = c[0] === native.pixels[n] && c[1] === native.pixels[n + 1] && c[2] === native.pixels[n + 2];
      }
    }
  }
  check(same, 'record: the last frame is the page\'s picture at the 4:3 shape');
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
