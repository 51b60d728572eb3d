// The web page's side of the web host (browser_page.cpp calls into
// Module.zokPage): the browser's turns, the canvas, messages, drive C:'s
// files in IndexedDB, Web Audio and, in the test mode, the page functions of
// window.zokTest. Part of zok.js (linked in with --pre-js).
Module.zokPage = (function () {
  'use strict';
  // Where browser_page.hpp expects drive C:'s own files.
  const saveFolder = '/zok/save';
  const canvas = Module.canvas || document.getElementById('canvas');
  const context = canvas.getContext('2d', {alpha: false});
  const message = document.getElementById('message');
  let pictureAt = 0;
  let frameRequest = 0;
  let fatalShown = false;
  let attached = 0;

  // A turn that comes back as soon as the browser is done (no timer clamp).
  const channel = new MessageChannel();
  const soon = [];
  channel.port1.onmessage = () => soon.shift()();

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  function draw() {
    const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pictureAt, 640 * 480 * 4);
    context.putImageData(new ImageData(bytes, 640, 480), 0, 0);
  }

  function cString(text) {
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  }

  function takeString(pointer) {
    if (!pointer) return null;
    const text = UTF8ToString(pointer);
    _free(pointer);
    return text;
  }

  const files = {
    saved: 0,
    failed: 0,
    saving: false,
    again: false,
    // Before the program starts: the folder is filled from IndexedDB.
    mount() {
      let path = '';
      for (const part of saveFolder.split('/').filter((p) => p)) {
        path += '/' + part;
        try { FS.mkdir(path); } catch (e) { /* there already */ }
      }
      FS.mount(IDBFS, {}, saveFolder);
      addRunDependency('zok-files');
      FS.syncfs(true, (error) => {
        if (error) console.warn('zok: the stored files could not be read', error);
        removeRunDependency('zok-files');
      });
    },
    // After the program wrote: into IndexedDB, one save at a time.
    save() {
      if (files.saving) { files.again = true; return; }
      files.saving = true;
      FS.syncfs(false, (error) => {
        files.saving = false;
        if (error) { files.failed++; console.warn('zok: the files could not be stored', error); }
        else files.saved++;
        if (files.again) { files.again = false; files.save(); }
      });
    },
  };

  const audio = {
    context: null,
    node: null,
    // What went to the speaker so far, for the tests: frames and loudest sample.
    renderedFrames: 0,
    peak: 0,
    open() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return 0;
      try { audio.context = new Context({sampleRate: 48000}); }
      catch (e) { try { audio.context = new Context(); } catch (e2) { return 0; } }
      // Browsers hold sound until the user first clicks, touches or types.
      const start = () => { if (audio.context) audio.context.resume(); };
      for (const type of ['pointerdown', 'keydown', 'touchend']) {
        window.addEventListener(type, start, {capture: true});
      }
      return audio.context.sampleRate;
    },
    connect(owner, buffer, frames) {
      audio.node = audio.context.createScriptProcessor(frames, 0, 1);
      audio.node.onaudioprocess = (event) => {
        const out = event.outputBuffer.getChannelData(0);
        Module._zok_web_render_audio(owner, out.length);
        out.set(Module.HEAPF32.subarray(buffer >> 2, (buffer >> 2) + out.length));
        audio.renderedFrames += out.length;
        for (let i = 0; i < out.length; i++) audio.peak = Math.max(audio.peak, Math.abs(out[i]));
      };
      audio.node.connect(audio.context.destination);
    },
    playing() { return audio.context !== null && audio.context.state === 'running'; },
    close() {
      if (audio.node) audio.node.disconnect();
      if (audio.context) audio.context.close();
      audio.node = audio.context = null;
    },
  };

  // The test mode's page functions: the test moves virtual time on and reads
  // the canvas while the host holds.
  // The announcements: the live region beside the canvas always, which
  // screen readers read aloud, and the browser's own speech while speech is
  // on. A new announcement of a replacing kind cuts a stale one of its kind.
  const speech = {
    region: document.getElementById('speech'),
    said: [],
    lastKind: -1,
    follow(text, at) {
      if (speech.region) speech.region.textContent = text;
      speech.said.push([at, text]);
    },
    speak(text, kind, replaces) {
      if (!('speechSynthesis' in window)) return;
      if (replaces && kind === speech.lastKind) window.speechSynthesis.cancel();
      speech.lastKind = kind;
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.lang = 'de-DE';
      window.speechSynthesis.speak(utterance);
    },
  };

  const test = {
    held: false,
    heldAt: -1,
    holdChanged(held, at) { test.held = !!held; test.heldAt = at; },
    api() {
      return {
        state: () => JSON.parse(takeString(Module._zok_web_state(attached))),
        runUntil: (seconds) => Module._zok_web_run_until(attached, seconds),
        takeInput: () => Module._zok_web_take_input(attached),
        held: () => test.held,
        heldAt: () => test.heldAt,
        // The canvas as palette indices, one hex digit a pixel ('x': no palette colour).
        picture: () => pictureDigits(),
        // A file of drive C: as a string of one character (code 0-255) a
        // byte, or null when there is no such file.
        readFile(dosPath) {
          const path = cString(dosPath), sizeAt = _malloc(4);
          const bytes = Module._zok_web_read_file(attached, path, sizeAt);
          const size = Module.HEAPU32[sizeAt >> 2];
          _free(path); _free(sizeAt);
          if (!bytes) return null;
          let text = '';
          for (let i = 0; i < size; i++) text += String.fromCharCode(Module.HEAPU8[bytes + i]);
          _free(bytes);
          return text;
        },
        sound: () => ({playing: audio.playing(), renderedFrames: audio.renderedFrames,
          peak: audio.peak}),
        filesSaved: () => files.saved,
        filesFailed: () => files.failed,
        exitStatus: () => page.exitStatus,
        message: () => (message.style.display === 'block' ? message.textContent : ''),
        // The live region's text, and every announcement so far as [host seconds, text].
        speechRegion: () => (speech.region ? speech.region.textContent : ''),
        spoken: () => speech.said.slice(),
      };
    },
  };

  const palette = [
    [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170],
    [170, 85, 0], [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85],
    [85, 255, 255], [255, 85, 85], [255, 85, 255], [255, 255, 85], [255, 255, 255]];
  const colourDigit = new Map(palette.map((c, i) => [(c[0] << 16) | (c[1] << 8) | c[2],
    i.toString(16)]));

  function pictureDigits() {
    const data = context.getImageData(0, 0, 640, 480).data;
    const digits = new Array(640 * 480);
    for (let i = 0; i < digits.length; i++) {
      const key = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
      digits[i] = colourDigit.get(key) || 'x';
    }
    return digits.join('');
  }

  const page = {
    exitStatus: null,
    files,
    audio,
    speech,
    test,
    // The browser's turn: a message comes back as soon as the browser is done;
    // a timer is set from such a message, so that browsers do not stretch it
    // as they do timers set from timers (to 4 ms at least).
    turn(ms) {
      return new Promise((resolve) => {
        soon.push(ms > 0 ? () => setTimeout(resolve, ms) : resolve);
        channel.port2.postMessage(0);
      });
    },
    show(rgba, atOnce) {
      pictureAt = rgba;
      if (atOnce) {
        if (frameRequest) cancelAnimationFrame(frameRequest);
        frameRequest = 0;
        draw();
      } else if (!frameRequest) {
        frameRequest = requestAnimationFrame(() => { frameRequest = 0; draw(); });
      }
    },
    framePending() { return frameRequest !== 0; },
    canvasRect(out) {
      const rect = canvas.getBoundingClientRect();
      Module.HEAPF64.set([rect.left, rect.top, rect.width, rect.height], out >> 3);
    },
    viewSize(out) {
      Module.HEAPF64.set([document.documentElement.clientWidth, window.innerHeight], out >> 3);
    },
    message(text, fatal) {
      message.textContent = text;
      message.className = fatal ? 'fatal' : 'notice';
      message.style.display = 'block';
      if (fatal) fatalShown = true;
    },
    textForProgram: cString,
    attach(pagePointer, virtualTime) {
      attached = pagePointer;
      page.virtualTime = !!virtualTime;
      window.zokTest = test.api();
    },
    ended(status) {
      // The page functions reach the program no more.
      attached = 0;
      // The last picture goes up before its memory goes.
      if (frameRequest) { cancelAnimationFrame(frameRequest); frameRequest = 0; draw(); }
      page.exitStatus = status;
      if (!fatalShown) page.message('Das Spiel ist beendet. Neu laden, um wieder zu spielen.', false);
    },
  };

  Module.preRun = [].concat(Module.preRun || [], [files.mount]);
  return page;
})();
