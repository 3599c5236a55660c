// SPDX-License-Identifier: GPL-2.0-or-later
// The page's Record button (and Shift+F12, as in the window): the screen as an
// animated GIF, made by the suite's own recorder (host/screen_recorder) in the
// program's memory and downloaded when the recording stops.
(function () {
  'use strict';
  const screen = document.getElementById('screen');
  const button = document.createElement('button');
  button.id = 'record';
  button.title = 'Shift+F12';
  button.textContent = 'Record';
  document.getElementById('screenshot').after(button);
  let recordings = 0;

  function toggle() {
    if (typeof Module === 'undefined' || !Module._astralux_record_start) return;
    if (button.dataset.recording !== 'yes') {
      if (!Module._astralux_record_start()) return;
      button.dataset.recording = 'yes';
      button.textContent = 'Stop recording';
      return;
    }
    button.dataset.recording = 'no';
    button.textContent = 'Record';
    if (!Module._astralux_record_stop()) return;
    const file = '/tmp/recording.gif';
    const bytes = Module.FS.readFile(file);
    Module.FS.unlink(file);
    recordings += 1;
    window.astralux.download(new Blob([bytes], {type: 'image/gif'}), 'recording-' + String(recordings).padStart(4, '0') + '.gif');
  }

  button.onclick = function () { toggle(); screen.focus(); };
  // Before the page's own keys, which take F12 for a screenshot.
  window.addEventListener('keydown', function (event) {
    if (event.target !== screen || event.key !== 'F12' || !event.shiftKey || event.ctrlKey) return;
    event.preventDefault();
    event.stopPropagation();
    toggle();
  }, true);
}());
