// SPDX-License-Identifier: GPL-2.0-or-later
// Browser test of the web edition: headless Chromium against the site served
// on 127.0.0.1. It plays the key scripts of the snapshot cases in the page and
// compares the canvas's native pixels with the headless host's snapshots of
// the same scripts, types the menu's keys as a user would, finds a saved file
// again after a reload, downloads a picture as PNG, and records a run; plays
// a phone's walk with taps on the on-screen keys only, opens the page again
// with the server stopped, and checks the browser's own keys,
// installability, the zone's place and the folder's .zip.
//
//   node web_test.js SITE_DIR ASTRALUX_BINARY
//
// The figures (idle CPU, first screen on a slow link, sizes) are
// web_measure.js's.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {PNG} = require('pngjs');
const {serve, launch, phone} = require('./web_site');

const [siteDir, binary] = process.argv.slice(2);
if (!siteDir || !binary) {
  console.error('usage: node web_test.js SITE_DIR ASTRALUX_BINARY');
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

// A canvas that differs is kept beside the expected picture for a look
// (in ASTRALUX_WEB_FAILURES, when set).
// Rows in `skipRows` ([first, last]) are left out.
function samePixels(png, shot, label, skipRows) {
  let same = !!shot && png.width === shot.width && png.height === shot.height;
  for (let i = 0; same && i < png.data.length; ++i) {
    const y = Math.floor(i / 4 / png.width);
    if (skipRows && y >= skipRows[0] && y <= skipRows[1]) continue;
    if (png.data[i] !== shot.pixels[i]) same = false;
  }
  const keep = process.env.ASTRALUX_WEB_FAILURES;
  if (!same && keep && label && shot && shot.width) {
    fs.mkdirSync(keep, {recursive: true});
    const got = new PNG({width: shot.width, height: shot.height});
    got.data = Buffer.from(shot.pixels);
    fs.writeFileSync(path.join(keep, label + '-page.png'), PNG.sync.write(got));
    fs.writeFileSync(path.join(keep, label + '-headless.png'), PNG.sync.write(png));
  }
  return same;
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

// The phone's walk as a key script: each key after the program has come to
// rest, as the taps wait for it (the whole sky drawn before SPACE).
const phoneWalkCase = {name: 'phone-walk', program: 'TITLE',
                       keys: '{RETURN}{UNTIL SELECT ONE}{SNAP menu}4{UNTIL DATA FILE}N{UNTIL CHOOSE}1' +
                             '{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}' +
                             '{RETURN}{WAIT 60} {UNTIL <C>}{SNAP prompt}T{UNTIL FILENAME}{RETURN}{UNTIL PLANET}{SNAP table}'};

async function main() {
  const expected = {};
  for (const c of cases.concat([phoneWalkCase])) expected[c.name] = headlessSnapshots(c);

  const server = await serve(siteDir);
  const base = 'http://127.0.0.1:' + server.address().port + '/index.html';
  const browser = await launch(path.join(work, 'profile'));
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
      await browserKeyChecks(page);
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
      await page.focus('#screen');
      await page.keyboard.press('1');
      await page.waitForFunction(() => window.astralux.screenText().includes('CHOOSE'), {timeout: 60000});
      await page.keyboard.press('Enter');
      await page.keyboard.type('IN');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.astralux.screenText().includes('RA-DEC OR SPACE'), {timeout: 60000});
      await new Promise((r) => setTimeout(r, 500));
      const form = await page.evaluate(() => window.astralux.nativePixels());
      check(samePixels(expected['orbit-chart'].form, form), 'typed form: canvas equals the headless snapshot');
      await new Promise((r) => setTimeout(r, 600));
      const spoken = await page.$eval('#spoken', (e) => e.textContent);
      check(spoken.includes('RA-DEC OR SPACE'), 'typed form: the live region carries the screen\'s text');
      await context.close();
    }

    // 3. Record: a few steps of an ORBITS2 run, downloaded and read back.
    {
      const context = await browser.createIncognitoBrowserContext();
      const page = await openPage(context, base + '?program=ORBSETUP&clock=1986-03-22%2022:05:00');
      await recordingChecks(page);
      await context.close();
    }

    // 4. A phone: the walk to the sky's table with taps on the on-screen keys only.
    await phoneWalk(browser, base, expected);
    // 5. The zone's place in a fresh folder, the folder as a .zip and back.
    await zoneChecks(browser, base);
    await folderChecks(browser, base);
    // 6. Installable, and open again with the server gone.
    await offlineChecks(browser, base, server);
  } finally {
    await browser.close();
    await server.stop();
  }
  check(server.served.some((f) => f.name === 'astralux.wasm' && f.encoding === 'br'),
        'served: the program went out as its brotli copy');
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
  // A temporary of a save cut off by a closed tab is in the folder but not in its list.
  await again.evaluate(() => FS.writeFile('/suite/SKY.PIC.$$$', 'x'));
  const input = await again.$('#add');
  await input.uploadFile(chosen);
  await again.waitForFunction(() => window.astralux.files().includes('MYPLACE.DAT'), {timeout: 10000}).catch(() => {});
  const added = await again.evaluate(() => window.astralux.files().includes('MYPLACE.DAT'));
  check(added, 'add files: a chosen file is in the suite folder as MYPLACE.DAT');
  await again.waitForFunction(() => document.getElementById('files').textContent.includes('MYPLACE.DAT'), {timeout: 10000}).catch(() => {});
  const shown = await again.evaluate(() => document.getElementById('files').textContent);
  check(shown.includes('MYPLACE.DAT') && !shown.includes('$$$'), 'file list: a save\'s temporary is hidden as the suite\'s own lists hide it');
  await again.evaluate(() => FS.unlink('/suite/SKY.PIC.$$$'));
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

// Tab leaves the screen, the browser keeps Ctrl+L and F5, the sign over
// the screen says how to come back.
async function browserKeyChecks(page) {
  const prevented = await page.evaluate(() => {
    const screen = document.getElementById('screen');
    const press = (init) => {
      const e = new KeyboardEvent('keydown', Object.assign({bubbles: true, cancelable: true}, init));
      screen.dispatchEvent(e);
      return e.defaultPrevented;
    };
    return {ctrlL: press({key: 'l', ctrlKey: true}), f5: press({key: 'F5'}), x: press({key: 'x'})};
  });
  check(!prevented.ctrlL && !prevented.f5 && prevented.x,
        'browser keys: Ctrl+L and F5 reach the browser, a letter the program (' + JSON.stringify(prevented) + ')');
  await page.focus('#screen');
  await page.keyboard.press('Tab');
  const after = await page.evaluate(() => ({id: document.activeElement && document.activeElement.id,
                                            tag: document.activeElement && document.activeElement.tagName,
                                            away: !document.getElementById('away').classList.contains('hidden')}));
  check(after.id !== 'screen' && after.tag !== 'BODY', 'Tab: the focus leaves the screen (now on ' + after.tag + ' ' + after.id + ')');
  check(after.away, 'Tab: the sign over the screen says how to type again');
  await page.click('#away > div');
  check(await page.evaluate(() => document.activeElement.id === 'screen'), 'Tab: a click on the sign brings the keys back');
}

// Taps on a key of the bar until the screen shows a text.
async function tap(page, key) {
  await page.tap('#keybar button[data-key="' + key + '"]');
}
async function untilText(page, text) {
  await page.waitForFunction((t) => window.astralux.screenText().includes(t), {timeout: 60000, polling: 100}, text);
}
async function stillFor(page, ms) {
  await new Promise((r) => setTimeout(r, ms));
}
// Until the program has drawn all and waits for a key at a still picture.
async function untilResting(page) {
  const tapped = await page.evaluate(() => performance.now());
  await page.waitForFunction((t) => window.astralux.stillAt > t, {timeout: 120000, polling: 200}, tapped);
}

// The sky's trees and houses stand where random numbers put them, seeded
// by the clock's seconds when the picture starts: a tap cannot hit the
// second a key script does, so those rows are not compared.
const kTerrainRows = [170, 191];

async function phoneWalk(browser, base, expected) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.emulate(phone);
  await page.emulateTimezone('Etc/GMT+6');
  await page.goto(base + '?program=TITLE&clock=1986-03-22%2022:05:00');
  await page.waitForFunction(() => window.astralux && window.astralux.firstScreenMs !== null, {timeout: 60000});
  const layout = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const stage = box('stage'), keybar = box('keybar');
    return {keys: document.body.classList.contains('keys'), stageW: stage.width, stageH: stage.height,
            below: keybar.top >= stage.bottom - 0.5, wide: innerWidth};
  });
  check(layout.keys, 'phone: the key bar shows by itself on a touch screen');
  check(Math.abs(layout.stageW - layout.wide) < 1 && Math.abs(layout.stageH - layout.stageW * 3 / 4) < 1 && layout.below,
        'phone: the picture is as wide as the page at 4:3 with the keys below it (' + JSON.stringify(layout) + ')');
  const steps = [
    ['Enter', 'SELECT ONE', 'menu'],
    ['4', 'DATA FILE'], ['N', 'CHOOSE'], ['1', 'In the next display'], ['Enter', 'TITLE:'],
    ['Escape', '<RETURN> to continue'], ['Enter', null], [' ', '<C>', 'prompt', kTerrainRows],
    ['T', 'FILENAME'], ['Enter', 'PLANET', 'table'],
  ];
  for (const [key, text, snap, skipRows] of steps) {
    await tap(page, key);
    if (text) await untilText(page, text);
    else await untilResting(page);
    if (!snap) continue;
    await stillFor(page, 1500);
    const shot = await page.evaluate(() => window.astralux.nativePixels());
    check(samePixels(expected['phone-walk'][snap], shot, 'phone-' + snap, skipRows), 'phone walk: ' + snap + ' by taps equals the headless snapshot');
  }
  const scrolled = await page.evaluate(() => ({x: scrollX, y: scrollY, zoom: visualViewport ? visualViewport.scale : 1}));
  check(scrolled.y === 0 && scrolled.x === 0 && scrolled.zoom === 1, 'phone: the taps neither scrolled nor zoomed the page');
  await context.close();
}

// A fresh folder's LATLON.DAT from the browser's zone, old names and UTC too.
async function zoneChecks(browser, base) {
  for (const [zone, start] of [['Asia/Calcutta', '22.5,"N",88.4,"E",-5.5,'], ['UTC', '51.5,"N",0']]) {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    await page.emulateTimezone(zone);
    await page.goto(base + '?program=TITLE');
    await page.waitForFunction(() => window.astralux && window.astralux.firstScreenMs !== null, {timeout: 60000});
    const record = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/suite/LATLON.DAT')));
    check(record.startsWith(start), 'zone ' + zone + ': LATLON.DAT is ' + JSON.stringify(record));
    await context.close();
  }
  // "Use my location": the browser's position with its zone, written and told.
  const context = await browser.createIncognitoBrowserContext();
  await context.overridePermissions(base.replace(/\/index\.html$/, ''), ['geolocation']);
  const page = await context.newPage();
  await page.emulateTimezone('America/New_York');
  await page.setGeolocation({latitude: 40.7128, longitude: -74.006});
  await page.goto(base + '?program=TITLE');
  await page.waitForFunction(() => window.astralux && window.astralux.firstScreenMs !== null, {timeout: 60000});
  await page.click('#locate');
  await page.waitForFunction(() => /LATLON.DAT now holds/.test(document.getElementById('note').textContent), {timeout: 10000})
    .catch(() => {});
  const told = await page.$eval('#note', (e) => e.textContent);
  const written = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/suite/LATLON.DAT')));
  const daylight = await page.evaluate(() => new Date().getTimezoneOffset() < new Date(new Date().getFullYear(), 0, 1).getTimezoneOffset());
  check(written === '40.7,"N",74,"W",5,"' + (daylight ? 'Y' : 'N') + '"\r\n' && told.includes('40.7 N 74 W'),
        'use my location: LATLON.DAT is ' + JSON.stringify(written) + ', the page says: ' + told);
  await context.close();
}

// Delete and rename ask first; the folder goes out as one .zip and comes back.
async function folderChecks(browser, base) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await openPage(context, base + '?program=TITLE');
  await page.evaluate(() => window.astralux.stored());
  const answers = [];
  page.on('dialog', async (d) => {
    answers.push(d.type() + ': ' + d.message());
    if (d.type() === 'prompt') await d.accept('PLACE2.DAT'); else await d.accept();
  });
  await page.waitForSelector('button[data-rename="LATLON.DAT"]');
  await page.click('button[data-rename="LATLON.DAT"]');
  await page.evaluate(() => window.astralux.stored());
  await page.waitForSelector('button[data-delete="PLACE2.DAT"]');
  const zip = Buffer.from(await page.evaluate(() => Array.from(window.astralux.folderZip())));
  await page.click('button[data-delete="PLACE2.DAT"]');
  await page.evaluate(() => window.astralux.stored());
  const files = await page.evaluate(() => window.astralux.files());
  check(!files.includes('LATLON.DAT') && !files.includes('PLACE2.DAT') && answers.length === 2 && answers[1].startsWith('confirm'),
        'files: renamed, then deleted after a confirmation (' + answers.join(' | ') + ')');
  // Debian's unzip reads the archive the page wrote.
  const zipFile = path.join(work, 'suite.zip');
  fs.writeFileSync(zipFile, zip);
  let listed = '';
  try { listed = execFileSync('unzip', ['-Z1', zipFile]).toString(); } catch (e) { listed = 'unzip: ' + e.message; }
  check(listed.includes('PLACE2.DAT') && listed.includes('STARS.DAT') && listed.includes('ELEMENTS/'),
        'download all: the .zip lists the folder\'s files (' + listed.split('\n').length + ' names)');
  const restored = await page.evaluate((bytes) => window.astralux.restoreZip(new Uint8Array(bytes), () => true), Array.from(zip));
  await page.evaluate(() => window.astralux.stored());
  const back = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/suite/PLACE2.DAT')));
  check(restored.restored > 3 && back === fs.readFileSync(path.join(top, 'data', 'LATLON.DAT'), 'utf8'),
        'restore from .zip: the deleted file is back with its bytes');
  await context.close();
}

// The manifest is installable; once the offline copy is there, the page
// opens and reaches the menu with the server stopped.
async function offlineChecks(browser, base, server) {
  // Not in an incognito window, where nothing installs.
  const context = browser.defaultBrowserContext();
  const page = await openPage(context, base + '?program=TITLE');
  await page.waitForFunction(() => window.astralux.offlineReady, {timeout: 60000});
  const note = await page.$eval('#note', (e) => e.textContent);
  check(/works offline/.test(note), 'offline: the page says once that it works offline');
  const cdp = await page.target().createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, 'install: no installability errors (' + JSON.stringify(installabilityErrors) + ')');
  await server.stop();
  await page.reload();
  await page.waitForFunction(() => window.astralux && window.astralux.firstScreenMs !== null, {timeout: 60000});
  await page.focus('#screen');
  await page.keyboard.press('x');
  await untilText(page, 'SELECT ONE');
  check(true, 'offline: with the server stopped the page opens again and reaches the menu');
  await page.close();
}

main().catch((e) => { console.error(e); process.exit(1); });
