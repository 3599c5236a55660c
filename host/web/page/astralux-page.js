// SPDX-License-Identifier: GPL-2.0-or-later
// The page side of the web host (host/web/web_host.cpp calls Module.page):
// frames into the canvas with sharp scaling, keys into a queue the program
// takes at its keyboard reads, waits that end early when a key comes, the
// bell, the pace, and the suite folder kept in the browser's IndexedDB;
// the on-screen keys for touch, the screen's text for a screen reader, the
// loading with its progress and the offline copy (sw.js).
//
// Address options, as on the command line: ?program=NAME, ?clock=YYYY-MM-DD
// HH:MM:SS, ?pace=STEPS (0 off). A key script in window.astraluxScript (or
// ?script=) is played as the headless host plays it.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const screen = document.getElementById('screen');
  const native = document.getElementById('native');
  const nativeContext = native.getContext('2d');
  const prescaled = document.createElement('canvas');
  const prescaledContext = prescaled.getContext('2d');
  const message = document.getElementById('message');
  const folder = '/suite';

  const kDefaultPace = 30;
  const kBlinkHalfMs = 250;
  const kStillRestMs = 500;   // the host's rest at a still prompt

  const page = {
    pace: params.has('pace') ? Number(params.get('pace')) : kDefaultPace,
    snapshots: {},          // SNAP name -> {width, height, pixels, text}
    script: null,           // {code, problem} once a played script has ended
    ended: null,            // {code, outside} once the suite has ended
    firstScreenMs: null,    // time from the page's start to the first frame
    fileSyncs: 0,
  };

  function showMessage(html) {
    message.firstElementChild.innerHTML = html;
    message.classList.toggle('hidden', !html);
  }

  // --- the picture ------------------------------------------------------

  let cursor = {shown: false, x: 0, y: 0, rgb: 0};
  let drawPending = false;
  // What the next frame redraws: the whole screen, or the band of native
  // lines [bandFirst, bandEnd) that changed.
  let wholeDraw = true, bandFirst = Infinity, bandEnd = 0;
  function markBand(first, end) {
    bandFirst = Math.min(bandFirst, first);
    bandEnd = Math.max(bandEnd, end);
  }

  // The host sends the lines firstY to endY (not included) that changed.
  page.present = function (pointer, width, height, firstY, endY, cursorShown, cursorX, cursorY, cursorRgb, textMode) {
    if (native.width !== width || native.height !== height) {
      native.width = width;
      native.height = height;
      wholeDraw = true;
    }
    if (endY > firstY) {
      const rows = Module.HEAPU8.subarray(pointer + firstY * width * 4, pointer + endY * width * 4);
      nativeContext.putImageData(new ImageData(new Uint8ClampedArray(rows), width, endY - firstY), 0, firstY);
      markBand(firstY, endY);
    }
    const moved = cursor.shown !== !!cursorShown || cursor.x !== cursorX || cursor.y !== cursorY || cursor.rgb !== cursorRgb;
    if (moved && cursor.shown) markBand(cursor.y, cursor.y + 8);   // where the cursor was is drawn again
    cursor = {shown: !!cursorShown, x: cursorX, y: cursorY, rgb: cursorRgb};
    if (moved && cursor.shown) markBand(cursor.y, cursor.y + 8);
    blinkSoon();
    if (page.firstScreenMs === null) {
      page.firstScreenMs = Math.round(performance.now());
      showMessage('');
      screen.focus();
      keepOffline();
    }
    scheduleDraw();
    if (endY > firstY) screenChanged(!!textMode);
  };

  // What the screen says, a moment after it changed: to the hidden live
  // region in the text modes, and the letters it offers to the key bar.
  let textTimer = null, textModeShown = true;
  function screenChanged(textMode) {
    textModeShown = textMode;
    if (textTimer === null) textTimer = setTimeout(readScreen, 400);
  }
  let spokenText = '';
  function readScreen() {
    textTimer = null;
    const text = page.screenText();
    const lines = text.split('\n').map(function (l) { return l.trimEnd(); }).filter(function (l) { return l.trim(); });
    const spoken = lines.join('\n');
    if (textModeShown && spoken !== spokenText) {
      spokenText = spoken;
      document.getElementById('spoken').textContent = spoken;
    }
    showScreenLetters(text);
  }

  function scheduleDraw() {
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(draw);
  }

  // The window's sharp scaling: the native picture enlarged by whole numbers
  // (nearest neighbour) to at least the shown size, then fitted to the 4:3
  // shape linearly, so every point keeps its edges and all strokes are
  // equally wide at any size.
  //
  // A frame after a change of a few lines redraws only their band (with a
  // line more on each side, cut off again, so the smooth fit's edges are as
  // in a whole frame).
  function draw() {
    drawPending = false;
    if (!native.width) return;
    const ratio = window.devicePixelRatio || 1;
    const outW = Math.max(1, Math.round(screen.clientWidth * ratio));
    const outH = Math.max(1, Math.round(screen.clientHeight * ratio));
    if (screen.width !== outW || screen.height !== outH) {
      screen.width = outW;
      screen.height = outH;
      wholeDraw = true;
    }
    const whole = wholeDraw;
    const first = bandFirst, end = bandEnd;
    wholeDraw = false;
    bandFirst = Infinity;
    bandEnd = 0;
    let boxW = outW, boxH = outH;
    if (outW * 3 > outH * 4) boxW = Math.floor(outH * 4 / 3); else boxH = Math.floor(outW * 3 / 4);
    const boxX = Math.floor((outW - boxW) / 2), boxY = Math.floor((outH - boxH) / 2);
    const kx = Math.max(1, Math.ceil(boxW / native.width)), ky = Math.max(1, Math.ceil(boxH / native.height));
    const context = screen.getContext('2d');
    if (prescaled.width !== native.width * kx || prescaled.height !== native.height * ky || whole) {
      prescaled.width = native.width * kx;
      prescaled.height = native.height * ky;
      prescaledContext.imageSmoothingEnabled = false;
      prescaledContext.drawImage(native, 0, 0, prescaled.width, prescaled.height);
      context.fillStyle = '#000';
      context.fillRect(0, 0, outW, outH);
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'low';   // bilinear: at most one blended line per edge
      context.drawImage(prescaled, boxX, boxY, boxW, boxH);
    } else if (end > first) {
      prescaledContext.imageSmoothingEnabled = false;
      prescaledContext.drawImage(native, 0, first, native.width, end - first,
                                 0, first * ky, prescaled.width, (end - first) * ky);
      const from = Math.max(0, first - 1), to = Math.min(native.height, end + 1);
      const scaleY = boxH / native.height;
      const top = Math.floor(boxY + first * scaleY), bottom = Math.ceil(boxY + end * scaleY);
      context.save();
      context.beginPath();
      context.rect(boxX, top, boxW, bottom - top);
      context.clip();
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'low';
      context.drawImage(prescaled, 0, from * ky, prescaled.width, (to - from) * ky,
                        boxX, boxY + from * scaleY, boxW, (to - from) * scaleY);
      context.restore();
    }
    // The text cursor, the cell's two bottom rows in its character colour,
    // over the picture in its blinking phase; a blink redraws its row.
    cursorOn = cursorPhaseOn();
    if (cursorOn) {
      const sx = boxW / native.width, sy = boxH / native.height;
      context.fillStyle = '#' + cursor.rgb.toString(16).padStart(6, '0');
      context.fillRect(boxX + cursor.x * sx, boxY + (cursor.y + 6) * sy, 8 * sx, 2 * sy);
    }
  }

  let cursorOn = false;
  function cursorPhaseOn() { return cursor.shown && Math.floor(performance.now() / kBlinkHalfMs) % 2 === 0; }
  // The blink's turns: one timer at the start of each phase while the cursor
  // shows (the window's beat, on the same clock), none otherwise.
  let blinkTimer = null;
  function blinkSoon() {
    if (blinkTimer !== null || !cursor.shown) return;
    blinkTimer = setTimeout(function () {
      blinkTimer = null;
      if (cursorPhaseOn() !== cursorOn) {
        markBand(cursor.y, cursor.y + 8);
        scheduleDraw();
      }
      blinkSoon();
    }, kBlinkHalfMs - performance.now() % kBlinkHalfMs + 1);
  }
  new ResizeObserver(function () { wholeDraw = true; scheduleDraw(); }).observe(screen);

  // The native pixels as RGBA: what the headless host's snapshot shows.
  page.nativePixels = function () {
    return {width: native.width, height: native.height,
            pixels: Array.from(nativeContext.getImageData(0, 0, native.width, native.height).data)};
  };

  // --- waiting and keys -------------------------------------------------

  const keys = [];
  let wake = null;
  const turn = new MessageChannel();
  let turnResolve = null;
  turn.port1.onmessage = function () { const r = turnResolve; turnResolve = null; if (r) r(); };

  // A wait of 0 is only a turn for the page (no timer's minimum delay).
  page.wait = function (ms) {
    if (ms >= kStillRestMs) page.stillAt = performance.now();   // the program waits for a key, the picture still
    if (ms <= 0 || keys.length) {
      return new Promise(function (resolve) { turnResolve = resolve; turn.port2.postMessage(0); });
    }
    return new Promise(function (resolve) {
      const timer = setTimeout(done, ms);
      function done() { clearTimeout(timer); wake = null; resolve(); }
      wake = done;
    });
  };

  page.takeKey = function (out, size) {
    if (!keys.length) return 0;
    stringToUTF8(keys.shift(), out, size);
    return 1;
  };

  function pushKey(event) {
    keys.push((event.shiftKey ? '1' : '0') + (event.ctrlKey ? '1' : '0') + (event.altKey ? '1' : '0') + event.key);
    if (wake) wake();
  }

  // The browser keeps its own keys: Tab and Shift+Tab move the focus on (no
  // program of the suite reads TAB), F5 reloads, and keys held with Ctrl,
  // Alt or Meta reach the browser (reload, address bar, find, zoom, tabs),
  // except the function keys and AltGr's characters. The window host's
  // extras on F11 and F12; everything else goes to the machine.
  function browsersKey(event) {
    if (event.key === 'Tab' || event.key === 'F5' || event.metaKey) return true;
    const altGr = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.altKey) && !altGr && !/^F([1-9]|1[0-2])$/.test(event.key)) return true;
    return false;
  }
  screen.addEventListener('keydown', function (event) {
    if (browsersKey(event)) return;
    event.preventDefault();
    unlockAudio();
    if (event.key === 'F11') return event.ctrlKey ? slower() : toggleFullscreen();
    if (event.key === 'F12') return event.ctrlKey ? faster() : screenshot();
    if (event.key === 'Unidentified' || event.key === 'Dead') return;
    pushKey(event);
  });
  screen.addEventListener('keyup', function (event) { if (!browsersKey(event)) event.preventDefault(); });
  screen.addEventListener('mousedown', function () { screen.focus(); });

  // Away from the screen, a sign over it says how to come back.
  const away = document.getElementById('away');
  function showAway() { away.classList.toggle('hidden', document.activeElement === screen || page.firstScreenMs === null || !!page.ended); }
  screen.addEventListener('focus', showAway);
  screen.addEventListener('blur', function () { setTimeout(showAway, 0); });
  away.addEventListener('click', function () { screen.focus(); showAway(); });

  // --- the on-screen keys --------------------------------------------------

  // A key of the bar is a key event's value as the keyboard gives it. A tap
  // does not move the focus, so the page neither scrolls nor zooms.
  const keybar = document.getElementById('keybar');
  function tapKey(key) {
    unlockAudio();
    keys.push('000' + key);
    if (wake) wake();
  }
  function keyButton(parent, label, key, name, wide) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.dataset.key = key;
    if (name) button.setAttribute('aria-label', name);
    if (wide) button.className = 'wide';
    button.addEventListener('pointerdown', function (event) { event.preventDefault(); });
    button.addEventListener('click', function () { tapKey(key); });
    parent.appendChild(button);
    return button;
  }
  function keyGroup(label) {
    const group = document.createElement('div');
    group.className = 'group';
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', label);
    keybar.appendChild(group);
    return group;
  }
  {
    const named = keyGroup('Named keys');
    keyButton(named, 'ESC', 'Escape', 'Escape', true);
    keyButton(named, 'RETURN', 'Enter', 'Return', true);
    keyButton(named, 'BACK SPACE', 'Backspace', 'Back space', true);
    keyButton(named, 'SPACE', ' ', 'Space', true);
    const arrows = keyGroup('Arrow keys');
    keyButton(arrows, '\u2190', 'ArrowLeft', 'Left');
    keyButton(arrows, '\u2191', 'ArrowUp', 'Up');
    keyButton(arrows, '\u2193', 'ArrowDown', 'Down');
    keyButton(arrows, '\u2192', 'ArrowRight', 'Right');
    keyButton(arrows, 'Y', 'Y');
    keyButton(arrows, 'N', 'N');
    const digits = keyGroup('Digits');
    '1234567890.-'.split('').forEach(function (c) { keyButton(digits, c, c); });
    // Any text: the system keyboard types into this field, its characters go on as keys.
    const typed = document.createElement('input');
    typed.id = 'typed';
    typed.type = 'text';
    typed.autocomplete = 'off';
    typed.autocapitalize = 'characters';
    typed.spellcheck = false;
    typed.placeholder = 'Type\u2026';
    typed.setAttribute('aria-label', 'Type text into the suite');
    typed.addEventListener('input', function () {
      for (const c of typed.value) tapKey(c);
      typed.value = '';
    });
    typed.addEventListener('keydown', function (event) {
      const named = {Enter: 1, Backspace: 1, Escape: 1, ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1};
      if (named[event.key] && !typed.value) { event.preventDefault(); tapKey(event.key); }
    });
    digits.appendChild(typed);
  }
  // The letters the screen offers as keys ("<C>=", "(S)", "<N,Y>"), beside the fixed ones.
  const letters = keyGroup('Letters on the screen');
  let lettersShown = '';
  function showScreenLetters(text) {
    const found = new Set();
    const offered = /(?:^|[^A-Za-z])([A-Z])(?=[>=),\]\/]|$)/gm;
    let m;
    while ((m = offered.exec(text))) if (m[1] !== 'Y' && m[1] !== 'N') found.add(m[1]);
    const shown = Array.from(found).sort().join('');
    if (shown === lettersShown) return;
    lettersShown = shown;
    letters.textContent = '';
    for (const c of shown) keyButton(letters, c, c);
  }
  // Shown by itself where the pointer is a finger, and at the Keys button anywhere.
  const keysButton = document.getElementById('keys');
  function showKeys(on) {
    document.body.classList.toggle('keys', on);
    keysButton.setAttribute('aria-pressed', on ? 'true' : 'false');
    keysButton.textContent = on ? 'Hide keys' : 'Keys';
    scheduleDraw();
  }
  const touch = (window.matchMedia && matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0;
  showKeys(touch);
  keysButton.onclick = function () { showKeys(!document.body.classList.contains('keys')); };

  // --- the host's extras -------------------------------------------------

  function showPace() {
    document.getElementById('pace').textContent =
      page.pace <= 0 ? 'simulation pace off' : 'simulation pace ' + Math.round(page.pace) + ' steps a second';
  }
  function slower() { page.pace = page.pace <= 0 ? kDefaultPace : Math.max(1, page.pace / 2); showPace(); }
  function faster() { page.pace = page.pace <= 0 ? 0 : (page.pace >= 4000 ? 0 : page.pace * 2); showPace(); }

  function toggleFullscreen() {
    const stage = document.getElementById('stage');
    if (document.fullscreenElement) return document.exitFullscreen();
    stage.requestFullscreen().then(function () {
      // In fullscreen the page may take Esc and the browser's keys as well.
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(function () {});
      screen.focus();
    }).catch(function () {});
  }

  // What the window's F12 saves: the 4:3 picture at the size shown (at
  // least 1280x960), through the host's own sharp scaling.
  let shots = 0;
  function screenshot() {
    if (!native.width) return;
    const ratio = window.devicePixelRatio || 1;
    let width = Math.floor(Math.min(screen.clientWidth * ratio, screen.clientHeight * ratio * 4 / 3));
    if (width < 1280) width = 1280;
    const height = Math.round(width * 3 / 4);
    const pointer = Module._astralux_screenshot_rgba(width, height);
    if (!pointer) return;
    const shot = document.createElement('canvas');
    shot.width = width;
    shot.height = height;
    shot.getContext('2d').putImageData(
      new ImageData(new Uint8ClampedArray(Module.HEAPU8.subarray(pointer, pointer + width * height * 4)), width, height),
      0, 0);
    shot.toBlob(function (blob) {
      shots += 1;
      download(blob, 'screenshot-' + String(shots).padStart(4, '0') + '.png');
    }, 'image/png');
  }
  page.screenshot = screenshot;
  page.download = function (blob, name) { download(blob, name); };

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  document.getElementById('fullscreen').onclick = toggleFullscreen;
  document.getElementById('screenshot').onclick = function () { screenshot(); screen.focus(); };
  document.getElementById('slower').onclick = function () { slower(); screen.focus(); };
  document.getElementById('faster').onclick = function () { faster(); screen.focus(); };
  // The suite starts again as --tonight starts it (the folder is kept on the way).
  document.getElementById('tonight').onclick = function () {
    const url = new URL(location.href);
    url.searchParams.delete('program');
    url.searchParams.set('tonight', '1');
    location.href = url.href;
  };
  showPace();

  // The bell: the window's short square tone. Browsers let a page sound only
  // after the user has touched it, so the sound starts with the first key.
  let audio = null;
  function unlockAudio() {
    if (!audio && window.AudioContext) {
      audio = new AudioContext();
      audio.suspend();
    }
  }
  page.bell = function () {
    page.bells = (page.bells || 0) + 1;
    if (!audio) return;
    if (audio.state === 'suspended') audio.resume();
    const tone = audio.createOscillator(), gain = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    gain.gain.value = 0.08;
    tone.connect(gain).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.12);
    // A running audio context costs the page CPU: it sleeps between bells.
    tone.onended = function () { if (!--ringing) audio.suspend(); };
    ringing += 1;
  };
  let ringing = 0;

  // --- a played key script -------------------------------------------------

  const scriptText = window.astraluxScript || params.get('script') || '';
  page.scriptSize = function () { return lengthBytesUTF8(scriptText); };
  page.scriptText = function (out, size) { stringToUTF8(scriptText, out, size); };
  page.snapshot = function (name, text) {
    const shot = page.nativePixels();
    shot.text = text;
    page.snapshots[name] = shot;
  };
  page.scriptEnded = function (code, problem) {
    page.script = {code: code, problem: problem};
    if (problem) console.error('astralux: key script: ' + problem);
  };

  page.suiteEnded = function (code, outside) {
    page.ended = {code: code, outside: outside};
    showAway();
    showMessage((outside ? 'That program runs on the desktop only.' : 'The suite has ended.') +
                '<br><button onclick="location.reload()">Start again</button>');
  };

  // --- the suite folder ----------------------------------------------------

  // Written files are stored when they are closed (and after renames and
  // removals): one store at a time, the next one after it when more came.
  let syncing = false, syncAgain = false, syncWaiters = [];
  function storeFolder() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('astralux: the suite folder could not be stored', error);
      page.fileSyncs += 1;
      if (page.userFiles) askPersistence();
      if (syncAgain) { syncAgain = false; storeFolder(); return; }
      listFiles();
      const waiters = syncWaiters;
      syncWaiters = [];
      waiters.forEach(function (w) { w(); });
    });
  }
  let storeTimer = null;
  function storeSoon() {
    clearTimeout(storeTimer);
    storeTimer = setTimeout(function () { storeTimer = null; storeFolder(); }, 50);
  }
  // Resolves once everything written so far is stored.
  page.stored = function () {
    return new Promise(function (resolve) {
      if (!syncing && storeTimer === null) return resolve();
      syncWaiters.push(resolve);
    });
  };

  function inFolder(path) { return typeof path === 'string' && path.startsWith(folder + '/'); }

  page.openFolder = function (path) {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      const written = (stream.flags & 3) !== 0 && inFolder(stream.path);
      const result = close.apply(this, arguments);
      if (written) storeSoon();
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inFolder(from) || inFolder(to)) storeSoon();
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (inFolder(path)) storeSoon();
      return result;
    };
    return new Promise(function (resolve) {
      FS.syncfs(true, function (error) {
        if (error) console.error('astralux: the stored suite folder could not be read', error);
        resolve();
      });
    });
  };
  page.folderSeeded = function () { page.userFiles = true; storeFolder(); };

  function isPicture(bytes) { return bytes.length >= 16391 && bytes[0] === 0xFD; }

  let shownListing = null;
  function listFiles() {
    const list = document.getElementById('files');
    // The folder's files, and those of its folders (ELEMENTS) one level down.
    // A save's temporaries and its pair record ($$$ in the name) are hidden,
    // as the suite's own file lists hide them.
    const names = [];
    const entries = function (dir) {
      try {
        return FS.readdir(dir).filter(function (n) { return n !== '.' && n !== '..' && n.indexOf('$$$') < 0; }).sort();
      } catch (e) { return []; }
    };
    entries(folder).forEach(function (name) {
      let stat;
      try { stat = FS.stat(folder + '/' + name); } catch (e) { return; }
      if (FS.isFile(stat.mode)) names.push(name);
      else if (FS.isDir(stat.mode)) entries(folder + '/' + name).forEach(function (n) { names.push(name + '/' + n); });
    });
    // Rebuilt only when a file came, went or changed, so a link stays put.
    const listing = names.map(function (name) {
      try { const st = FS.stat(folder + '/' + name); return name + ':' + st.size + ':' + st.mtime.getTime(); } catch (e) { return name; }
    }).join('|');
    if (listing === shownListing) return;
    shownListing = listing;
    list.textContent = '';
    const folders = {};
    names.forEach(function (name) {
      const path = folder + '/' + name;
      let stat;
      try { stat = FS.stat(path); } catch (e) { return; }
      if (!FS.isFile(stat.mode)) return;
      const item = document.createElement('span');
      item.className = 'file';
      item.setAttribute('role', 'listitem');
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = name === 'PRINTER.TXT' ? name + ' (printer)' : name;
      link.dataset.file = name;
      link.onclick = function (event) {
        event.preventDefault();
        download(new Blob([FS.readFile(path)]), name.split('/').pop());
      };
      link.setAttribute('aria-label', 'Download ' + name);
      item.appendChild(link);
      const size = document.createElement('span');
      size.className = 'size';
      size.textContent = ' ' + stat.size + ' bytes';
      item.appendChild(size);
      fileButton(item, 'Rename', 'Rename ' + name, function () { renameFile(name); }, 'rename');
      fileButton(item, 'Delete', 'Delete ' + name, function () { deleteFile(name); }, 'delete');
      let bytes = null;
      try { bytes = FS.readFile(path); } catch (e) {}
      if (bytes && isPicture(bytes) && name.indexOf('/') < 0) {
        // The file does not say its mode: both, as PICVIEW would show them.
        [['PNG high', 1], ['PNG medium', 0]].forEach(function (choice) {
          const png = document.createElement('a');
          png.href = '#';
          png.textContent = choice[0];
          png.dataset.png = name;
          png.dataset.mode = choice[1] ? 'high' : 'medium';
          png.setAttribute('aria-label', 'Download ' + name + ' as ' + choice[0]);
          png.onclick = function (event) {
            event.preventDefault();
            const blob = picturePng(name, choice[1]);
            if (blob) download(blob, name.replace(/\.[^.]*$/, '') + (choice[1] ? '' : '-medium') + '.png');
          };
          item.appendChild(document.createTextNode(' '));
          item.appendChild(png);
        });
      }
      const slash = name.indexOf('/');
      if (slash < 0) { list.appendChild(item); return; }
      // A folder's files (ELEMENTS) folded under its name.
      const sub = name.slice(0, slash);
      if (!folders[sub]) {
        folders[sub] = document.createElement('details');
        folders[sub].appendChild(document.createElement('summary'));
        folders[sub].count = 0;
        list.appendChild(folders[sub]);
      }
      folders[sub].count += 1;
      folders[sub].firstChild.textContent = sub + ' (' + folders[sub].count + ' files)';
      folders[sub].appendChild(item);
    });
  }

  function fileButton(item, label, name, action, kind) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.setAttribute('aria-label', name);
    button.dataset[kind] = item.firstChild.dataset.file;
    button.onclick = action;
    item.appendChild(button);
  }

  // The suite's names are short capitals (eight and three).
  function isSuiteName(name) { return /^[A-Z0-9_$#&@!%()-]{1,8}(\.[A-Z0-9_$#&@!%()-]{1,3})?$/.test(name); }
  function exists(path) { try { FS.stat(path); return true; } catch (e) { return false; } }

  // A file the running program has open keeps its data; the name goes.
  function deleteFile(name) {
    if (!confirm('Delete ' + name + ' from the suite folder? It cannot be brought back.')) return;
    try { FS.unlink(folder + '/' + name); } catch (e) { alert(name + ' could not be deleted.'); }
    storeSoon();
  }
  function renameFile(name) {
    const slash = name.lastIndexOf('/');
    const answer = prompt('New name for ' + name + ' (up to eight letters or digits, a dot and three more):',
                          name.slice(slash + 1));
    if (answer === null) return;
    const newName = answer.trim().toUpperCase();
    if (!isSuiteName(newName)) return alert('Not a file name of the suite: ' + answer);
    const to = folder + '/' + name.slice(0, slash + 1) + newName;
    if (to === folder + '/' + name) return;
    if (exists(to) && !confirm(newName + ' is there already. Replace it with ' + name + '?')) return;
    try { FS.rename(folder + '/' + name, to); } catch (e) { alert(name + ' could not be renamed.'); }
    storeSoon();
  }

  // The whole folder (and its folders one level down) as one .zip file.
  function folderEntries() {
    const entries = [];
    const walk = function (dir, prefix) {
      FS.readdir(dir).filter(function (n) { return n !== '.' && n !== '..'; }).sort().forEach(function (n) {
        const stat = FS.stat(dir + '/' + n);
        if (FS.isFile(stat.mode)) entries.push({name: prefix + n, bytes: FS.readFile(dir + '/' + n), date: stat.mtime});
        else if (FS.isDir(stat.mode) && !prefix) walk(dir + '/' + n, n + '/');
      });
    };
    walk(folder, '');
    return entries;
  }
  page.folderZip = function () { return astraluxZip.write(folderEntries()); };
  document.getElementById('download-all').onclick = function () {
    download(new Blob([page.folderZip()], {type: 'application/zip'}), 'astralux-suite.zip');
  };

  // A .zip of the folder read back: its files go in under their names (one
  // folder level, suite names only), each existing one replaced after one
  // question for them all.
  page.restoreZip = async function (bytes, ask) {
    const files = await astraluxZip.read(bytes);
    const taken = [], refused = [];
    for (const f of files) {
      const parts = f.name.toUpperCase().split('/');
      if (parts.length > 2 || !parts.every(isSuiteName)) refused.push(f.name);
      else taken.push({path: parts.join('/'), bytes: f.bytes});
    }
    const replaced = taken.filter(function (f) { return exists(folder + '/' + f.path); });
    if (replaced.length && !ask('Restoring replaces ' + replaced.length + ' file(s) of the suite folder (' +
                                replaced.map(function (f) { return f.path; }).slice(0, 8).join(', ') +
                                (replaced.length > 8 ? ', ...' : '') + '). Go on?')) return {restored: 0, refused: refused};
    for (const f of taken) {
      const slash = f.path.indexOf('/');
      if (slash > 0 && !exists(folder + '/' + f.path.slice(0, slash))) FS.mkdir(folder + '/' + f.path.slice(0, slash));
      FS.writeFile(folder + '/' + f.path, f.bytes);
    }
    storeSoon();
    return {restored: taken.length, refused: refused};
  };
  document.getElementById('restore').addEventListener('change', function (event) {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    file.arrayBuffer().then(function (data) {
      return page.restoreZip(new Uint8Array(data), function (q) { return confirm(q); });
    }).then(function (result) {
      note(result.restored + ' file(s) restored from ' + file.name +
           (result.refused.length ? '; not suite names, left out: ' + result.refused.join(', ') : '') + '.');
    }).catch(function (error) { alert(file.name + ': ' + error.message); });
  });

  // Once the folder holds files of the user's own, the browser is asked not
  // to clear it when space runs short.
  let persistAsked = false;
  function askPersistence() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persist().then(function (granted) { page.persistent = granted; }).catch(function () {});
  }

  // A picture file as PNG through the suite's own export.
  function picturePng(name, high) {
    const length = lengthBytesUTF8(name) + 1;
    const text = _malloc(length), size = _malloc(4);
    stringToUTF8(name, text, length);
    const pointer = Module._astralux_picture_png(text, high, size);
    const bytes = Module.HEAP32[size >> 2];
    _free(text);
    _free(size);
    if (!pointer || !bytes) return null;
    return new Blob([Module.HEAPU8.slice(pointer, pointer + bytes)], {type: 'image/png'});
  }
  page.picturePng = function (name, high) {
    const blob = picturePng(name, high);
    return blob ? blob.arrayBuffer().then(function (b) { return Array.from(new Uint8Array(b)); }) : null;
  };
  page.screenText = function () { return UTF8ToString(Module._astralux_screen_text()); };
  page.files = function () {
    return FS.readdir(folder).filter(function (n) { return n !== '.' && n !== '..'; });
  };

  // Files the user gives: element data, LATLON.DAT, saved runs. The suite's
  // names are short capitals (eight and three); others are refused.
  function addFiles(files) {
    const refused = [];
    const reads = Array.from(files).map(function (file) {
      const name = file.name.toUpperCase();
      if (!isSuiteName(name)) {
        refused.push(file.name);
        return Promise.resolve();
      }
      if (exists(folder + '/' + name) && !confirm(name + ' is in the suite folder already. Replace it?')) return Promise.resolve();
      return file.arrayBuffer().then(function (data) {
        FS.writeFile(folder + '/' + name, new Uint8Array(data));
      });
    });
    Promise.all(reads).then(function () {
      storeSoon();
      if (refused.length) alert('Not a file name of the suite (up to eight letters or digits, a dot and three more): ' +
                                refused.join(', '));
      screen.focus();
    });
  }
  document.getElementById('add').addEventListener('change', function (event) {
    addFiles(event.target.files);
    event.target.value = '';
  });
  document.addEventListener('dragover', function (event) {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', function () { document.body.classList.remove('dragging'); });
  document.addEventListener('drop', function (event) {
    event.preventDefault();
    document.body.classList.remove('dragging');
    if (event.dataTransfer && event.dataTransfer.files.length) addFiles(event.dataTransfer.files);
  });
  window.addEventListener('pagehide', function () { if (page.fileSyncs) storeFolder(); });

  // A message of the page; one that comes by itself (the offline copy's)
  // goes under what the visitor was just told instead of replacing it.
  function note(text, beside) {
    const line = document.getElementById('note');
    line.textContent = beside && line.textContent ? line.textContent + '\n' + text : text;
  }

  // "Use my location": the browser's position (asked only now) written as
  // the place of LATLON.DAT, with the browser's zone (hours added to
  // standard time to give universal time) and daylight saving time in force.
  page.writePlace = function (latitude, longitude, when) {
    when = when || new Date();
    const year = when.getFullYear();
    const standardMinutes = Math.max(new Date(year, 0, 1).getTimezoneOffset(), new Date(year, 6, 1).getTimezoneOffset());
    const zoneHours = standardMinutes / 60;
    if (Math.abs(zoneHours) > 12) return null;
    const daylight = when.getTimezoneOffset() < standardMinutes;
    const record = UTF8ToString(Module._astralux_place_record(latitude, longitude, zoneHours, daylight ? 1 : 0));
    FS.writeFile(folder + '/LATLON.DAT', record);
    storeSoon();
    return record;
  };
  document.getElementById('locate').onclick = function () {
    if (!navigator.geolocation) return note('This browser cannot tell its position.');
    if (page.firstScreenMs === null) return;
    note('Asking the browser for your position\u2026');
    navigator.geolocation.getCurrentPosition(function (position) {
      const record = page.writePlace(position.coords.latitude, position.coords.longitude);
      if (!record) return note('Your time zone is more than 12 hours from Greenwich: LATLON.DAT is unchanged.');
      const f = record.trim().replace(/"/g, '').split(',');
      note('LATLON.DAT now holds ' + f[0] + ' ' + f[1] + ' ' + f[2] + ' ' + f[3] + ', time zone ' + f[4] +
           ', daylight saving time ' + (f[5] === 'Y' ? 'in force' : 'not in force') +
           ': the sky programs start from there.');
    }, function (error) {
      note('No position: ' + (error.code === 1 ? 'the browser was not allowed to tell it.' : 'the browser could not find it.'));
    }, {timeout: 30000, maximumAge: 600000});
  };


  // --- the loader ------------------------------------------------------------

  const args = [];
  if (params.has('clock')) args.push('--clock', params.get('clock'));
  if (params.has('tonight')) args.push('--tonight');
  else if (params.has('program')) args.push(params.get('program'));

  window.Module = {
    page: page,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onAbort: function (what) { showMessage('The suite stopped: ' + what); },
  };
  window.astralux = page;

  // The program, its data and its loader are fetched here (started by the
  // page's head), so the bar can show the bytes as they come (the sizes are
  // the build's, whatever encoding the server sends), then handed to the
  // loader, which runs from the fetched text.
  const site = window.astraluxSite || {files: {}};
  const progress = document.getElementById('progress');
  const loadingText = document.getElementById('loading');
  let loaded = 0;
  const counted = ['astralux.wasm', 'astralux.data', 'astralux.js'];
  const total = counted.reduce(function (n, f) { return n + (site.files[f] || 0); }, 0);
  function showLoaded() {
    progress.value = total ? Math.min(1, loaded / total) : 0;
    loadingText.textContent = 'Loading the suite\u2026 ' + Math.round(loaded / 1024) + ' of ' + Math.round(total / 1024) + ' KB';
  }
  const started = window.astraluxFetches || {};
  async function fetchCounted(name) {
    const response = await (started[name] || fetch(name));
    if (!response.ok) throw new Error(name + ': ' + response.status);
    if (!response.body) { const b = await response.arrayBuffer(); loaded += b.byteLength; showLoaded(); return b; }
    const reader = response.body.getReader(), chunks = [];
    let size = 0;
    for (;;) {
      const part = await reader.read();
      if (part.done) break;
      chunks.push(part.value);
      size += part.value.length;
      loaded += part.value.length;
      showLoaded();
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) { all.set(c, at); at += c.length; }
    return all.buffer;
  }
  function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      showMessage('This browser cannot run ASTRALUX: it needs WebAssembly, which every current browser has. ' +
                  'Please update the browser, or turn on WebAssembly (or JavaScript optimisation) in its settings.');
      return;
    }
    showLoaded();
    Promise.all(counted.map(fetchCounted)).then(function (parts) {
      Module.wasmBinary = parts[0];
      const data = parts[1];
      Module.getPreloadedPackage = function () { return data; };
      const loader = document.createElement('script');
      loader.textContent = new TextDecoder().decode(parts[2]);
      document.body.appendChild(loader);
    }).catch(function () {
      showMessage('The suite could not be loaded: the connection failed. <button onclick="location.reload()">Try again</button>');
    });
  }
  start();

  // The offline copy: the service worker keeps this build's files; the page
  // says once that it now opens without a network. It is set up after the
  // first screen, so its copy of the files does not share a slow link with
  // the page's own.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const first = !navigator.serviceWorker.controller;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      page.serviceWorker = registration;
      const worker = registration.installing || registration.waiting;
      if (!first || !worker) return;
      worker.addEventListener('statechange', function () {
        if (worker.state !== 'activated') return;
        page.offlineReady = true;
        let told = false;
        try { told = localStorage.getItem('astralux-offline-told') === '1'; localStorage.setItem('astralux-offline-told', '1'); } catch (e) {}
        if (!told) note('ASTRALUX now works offline: this page opens without a network, with your files.', true);
      });
    }).catch(function (error) { console.log('astralux: no offline copy (' + error.message + ')'); });
  }
})();
