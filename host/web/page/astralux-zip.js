// SPDX-License-Identifier: GPL-2.0-or-later
// The suite folder as one .zip file and back: written stored (the files are
// small and the archive opens everywhere), read stored or deflated (what
// other zip tools write; the browser's own DecompressionStream inflates).
'use strict';

window.astraluxZip = (function () {
  const crcTable = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    crcTable[n] = c >>> 0;
  }
  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  // The DOS date and time fields of a Date.
  function dosTime(date) { return (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1); }
  function dosDate(date) { return ((Math.max(1980, date.getFullYear()) - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(); }

  // The fields a local header and a central one share, from `at` on: time,
  // date, CRC, both sizes (stored: the same) and the name's length.
  function putCommon(view, at, date, crc, size, nameLength) {
    view.setUint16(at, dosTime(date), true);
    view.setUint16(at + 2, dosDate(date), true);
    view.setUint32(at + 4, crc, true);
    view.setUint32(at + 8, size, true);
    view.setUint32(at + 12, size, true);
    view.setUint16(at + 16, nameLength, true);
  }

  // entries: [{name, bytes (Uint8Array), date}] -> Uint8Array of the archive.
  function write(entries) {
    const encoder = new TextEncoder();
    const parts = [], central = [];
    let offset = 0;
    for (const entry of entries) {
      const name = encoder.encode(entry.name);
      const crc = crc32(entry.bytes);
      const date = entry.date || new Date();
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034B50, true);
      local.setUint16(4, 10, true);
      putCommon(local, 10, date, crc, entry.bytes.length, name.length);
      parts.push(new Uint8Array(local.buffer), name, entry.bytes);
      const head = new DataView(new ArrayBuffer(46));
      head.setUint32(0, 0x02014B50, true);
      head.setUint16(4, 20, true);
      head.setUint16(6, 10, true);
      putCommon(head, 12, date, crc, entry.bytes.length, name.length);
      head.setUint32(42, offset, true);
      central.push(new Uint8Array(head.buffer), name);
      offset += 30 + name.length + entry.bytes.length;
    }
    const centralSize = central.reduce(function (n, p) { return n + p.length; }, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054B50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    const all = parts.concat(central, [new Uint8Array(end.buffer)]);
    const out = new Uint8Array(offset + centralSize + 22);
    let at = 0;
    for (const p of all) { out.set(p, at); at += p.length; }
    return out;
  }

  async function inflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // Uint8Array of an archive -> [{name, bytes}] of its files (folders left
  // out); throws an Error with a plain message when it is not a zip file or
  // a file in it is damaged.
  async function read(archive) {
    const view = new DataView(archive.buffer, archive.byteOffset, archive.byteLength);
    let end = -1;
    for (let i = archive.length - 22; i >= Math.max(0, archive.length - 22 - 65535); --i) {
      if (view.getUint32(i, true) === 0x06054B50) { end = i; break; }
    }
    if (end < 0) throw new Error('not a .zip file');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const decoder = new TextDecoder();
    const files = [];
    for (let n = 0; n < count; ++n) {
      if (at + 46 > archive.length || view.getUint32(at, true) !== 0x02014B50) throw new Error('the .zip file is damaged');
      const method = view.getUint16(at + 10, true);
      const crc = view.getUint32(at + 16, true);
      const packed = view.getUint32(at + 20, true);
      const nameLength = view.getUint16(at + 28, true);
      const extra = view.getUint16(at + 30, true), comment = view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = decoder.decode(archive.subarray(at + 46, at + 46 + nameLength));
      at += 46 + nameLength + extra + comment;
      if (name.endsWith('/')) continue;
      if (local + 30 > archive.length || view.getUint32(local, true) !== 0x04034B50) throw new Error('the .zip file is damaged');
      const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      if (start + packed > archive.length) throw new Error('the .zip file is damaged');
      const data = archive.subarray(start, start + packed);
      let bytes;
      if (method === 0) bytes = data.slice();
      else if (method === 8) bytes = await inflate(data);
      else throw new Error(name + ' is packed in a way this page cannot read');
      if (crc32(bytes) !== crc) throw new Error(name + ' in the .zip file is damaged');
      files.push({name: name, bytes: bytes});
    }
    return files;
  }

  return {write: write, read: read, crc32: crc32};
})();
