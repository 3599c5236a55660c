// SPDX-License-Identifier: GPL-2.0-or-later
// The page side of the web host (host/web/web_host.cpp calls Module.page):
// frames into the canvas with sharp scaling, keys into a queue the program
// takes at its keyboard reads, waits that end early when a key comes, the
// bell, the pace, and the suite folder kept in the browser's IndexedDB.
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

  page.present = function (pointer, width, height, cursorShown, cursorX, cursorY, cursorRgb) {
    if (native.width !== width || native.height !== height) {
      native.width = width;
      native.height = height;
    }
    const pixels = new ImageData(new Uint8ClampedArray(Module.HEAPU8.subarray(pointer, pointer + width * height * 4)),
                                 width, height);
    nativeContext.putImageData(pixels, 0, 0);
    cursor = {shown: !!cursorShown, x: cursorX, y: cursorY, rgb: cursorRgb};
    if (page.firstScreenMs === null) {
      page.firstScreenMs = Math.round(performance.now());
      showMessage('');
      screen.focus();
    }
    scheduleDraw();
  };

  function scheduleDraw() {
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(draw);
  }

  // The window's sharp scaling: the native picture enlarged by whole numbers
  // (nearest neighbour) to at least the shown size, then fitted to the 4:3
  // shape linearly, so every point keeps its edges and all strokes are
  // equally wide at any size.
  function draw() {
    drawPending = false;
    if (!native.width) return;
    const ratio = window.devicePixelRatio || 1;
    const outW = Math.max(1, Math.round(screen.clientWidth * ratio));
    const outH = Math.max(1, Math.round(screen.clientHeight * ratio));
    if (screen.width !== outW || screen.height !== outH) {
      screen.width = outW;
      screen.height = outH;
    }
    let boxW = outW, boxH = outH;
    if (outW * 3 > outH * 4) boxW = Math.floor(outH * 4 / 3); else boxH = Math.floor(outW * 3 / 4);
    const boxX = Math.floor((outW - boxW) / 2), boxY = Math.floor((outH - boxH) / 2);
    const kx = Math.max(1, Math.ceil(boxW / native.width)), ky = Math.max(1, Math.ceil(boxH / native.height));
    if (prescaled.width !== native.width * kx || prescaled.height !== native.height * ky) {
      prescaled.width = native.width * kx;
      prescaled.height = native.height * ky;
    }
    prescaledContext.imageSmoothingEnabled = false;
    prescaledContext.drawImage(native, 0, 0, prescaled.width, prescaled.height);
    const context = screen.getContext('2d');
    context.fillStyle = '#000';
    context.fillRect(0, 0, outW, outH);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';   // bilinear: at most one blended line per edge
    context.drawImage(prescaled, boxX, boxY, boxW, boxH);
    placeCursor(boxX / ratio, boxY / ratio, boxW / ratio / native.width, boxH / ratio / native.height);
  }

  // The text cursor, the cell's two bottom rows in its character colour, is
  // a small element over the canvas: its blinking repaints only itself.
  const cursorMark = document.getElementById('cursor');
  function placeCursor(left, top, sx, sy) {
    cursorMark.style.left = (left + cursor.x * sx) + 'px';
    cursorMark.style.top = (top + (cursor.y + 6) * sy) + 'px';
    cursorMark.style.width = (8 * sx) + 'px';
    cursorMark.style.height = (2 * sy) + 'px';
    cursorMark.style.background = '#' + cursor.rgb.toString(16).padStart(6, '0');
    blink();
  }
  function blink() {
    const on = cursor.shown && Math.floor(performance.now() / kBlinkHalfMs) % 2 === 0;
    cursorMark.style.opacity = on ? '1' : '0';
  }
  setInterval(blink, kBlinkHalfMs);
  new ResizeObserver(scheduleDraw).observe(screen);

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

  // The window host's extras on the same keys; everything else goes to the
  // machine, and none of it to the browser's own shortcuts.
  screen.addEventListener('keydown', function (event) {
    if (event.metaKey) return;
    event.preventDefault();
    unlockAudio();
    if (event.key === 'F11') return event.ctrlKey ? slower() : toggleFullscreen();
    if (event.key === 'F12') return event.ctrlKey ? faster() : screenshot();
    if (event.key === 'Unidentified' || event.key === 'Dead') return;
    pushKey(event);
  });
  screen.addEventListener('keyup', function (event) { if (!event.metaKey) event.preventDefault(); });
  screen.addEventListener('mousedown', function () { screen.focus(); });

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
  page.folderSeeded = function () { storeFolder(); };

  function isPicture(bytes) { return bytes.length >= 16391 && bytes[0] === 0xFD; }

  let shownListing = null;
  function listFiles() {
    const list = document.getElementById('files');
    // The folder's files, and those of its folders (ELEMENTS) one level down.
    const names = [];
    const entries = function (dir) {
      try { return FS.readdir(dir).filter(function (n) { return n !== '.' && n !== '..'; }).sort(); } catch (e) { return []; }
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
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = name === 'PRINTER.TXT' ? name + ' (printer)' : name;
      link.dataset.file = name;
      link.onclick = function (event) {
        event.preventDefault();
        download(new Blob([FS.readFile(path)]), name.split('/').pop());
      };
      item.appendChild(link);
      const size = document.createElement('span');
      size.className = 'size';
      size.textContent = ' ' + stat.size + ' bytes';
      item.appendChild(size);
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
      if (!/^[A-Z0-9_$#&@!%()-]{1,8}(\.[A-Z0-9_$#&@!%()-]{1,3})?$/.test(name)) {
        refused.push(file.name);
        return Promise.resolve();
      }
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
})();
