// The web page's side of the web host (browser_page.cpp calls into
// Module.zokPage): loading, the browser's turns, the canvas and the panel
// beside it, the touch keys, messages, drive C:'s files in IndexedDB, Web
// Audio and, in the test mode, the page functions of window.zokTest. Part of
// zok.js (linked in with --pre-js).
Module.zokPage = (function () {
  'use strict';
  // Where browser_page.hpp expects drive C:'s own files.
  const saveFolder = '/zok/save';
  const canvas = Module.canvas || document.getElementById('canvas');
  const context = canvas.getContext('2d', {alpha: false});
  const message = document.getElementById('message');
  const byId = (id) => document.getElementById(id);
  let pictureAt = 0;
  // The rectangles [x, y, width, height] of the picture handed over and not
  // drawn yet.
  let changed = [];
  let frameRequest = 0;
  // For the figures: the browser's turns, the pictures handed over and the
  // pictures drawn into the canvas.
  const counts = {turns: 0, handed: 0, drawn: 0};
  let fatalShown = false;
  let attached = 0;
  // The strip of CSS pixels the picture leaves the panel at least (web_view.hpp).
  const panelStrip = 56;

  // Before the program runs: a loading line with the bytes that arrived, and
  // a clear report in both languages when loading fails.
  const loading = {
    element: byId('loading'),
    bytes: {},
    failed: false,
    shownAt: performance.now(),
    progress(what, loaded, total) {
      loading.bytes[what] = {loaded, total};
      if (loading.failed || !loading.element) return;
      let got = 0, all = 0, known = true;
      for (const part of Object.values(loading.bytes)) {
        got += part.loaded;
        if (part.total > 0) all += part.total; else known = false;
      }
      const amount = known && all > 0 ? `${Math.floor((100 * got) / all)} %`
        : `${Math.round(got / 1024)} kB`;
      loading.element.textContent = `ZOK wird geladen … ${amount}\nLoading ZOK … ${amount}`;
    },
    fail(reason) {
      if (loading.failed || page.started) return;
      loading.failed = true;
      const local = location.protocol === 'file:';
      const german = local
        ? 'ZOK kann nicht aus einer Datei starten: die Seite braucht einen Webserver ' +
          '(bash scripts/web.sh).'
        : 'ZOK konnte nicht geladen werden. Bitte die Seite neu laden; ein Browser mit ' +
          'WebAssembly ist nötig.';
      const english = local
        ? 'ZOK cannot start from a file: the page needs a web server (bash scripts/web.sh).'
        : 'ZOK could not be loaded. Please reload the page; a browser with WebAssembly ' +
          'is needed.';
      const text = `${german}\n${english}` + (reason ? `\n(${reason})` : '');
      if (loading.element) {
        loading.element.textContent = text;
        loading.element.className = 'failed';
      }
      page.loadFailure = text;
      console.warn('zok: loading failed', reason);
    },
    // The program's own file: fetched with its progress shown, then compiled.
    instantiate(imports, receive) {
      const fail = (error) => loading.fail(String(error && error.message || error));
      fetch(Module.locateFile ? Module.locateFile('zok.wasm', '') : 'zok.wasm')
        .then(async (response) => {
          if (!response.ok) throw new Error(`zok.wasm: ${response.status} ${response.statusText}`);
          const encoded = response.headers.get('Content-Encoding');
          const total = encoded ? 0 : Number(response.headers.get('Content-Length')) || 0;
          const reader = response.body.getReader();
          const chunks = [];
          let loaded = 0;
          for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            chunks.push(value);
            loaded += value.length;
            loading.progress('wasm', loaded, total);
          }
          const bytes = new Uint8Array(loaded);
          let at = 0;
          for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
          return WebAssembly.instantiate(bytes, imports);
        })
        .then((result) => receive(result.instance, result.module))
        .catch(fail);
      return {};
    },
  };

  const lacking = ['WebAssembly', 'Promise', 'fetch', 'MessageChannel']
    .filter((name) => typeof window[name] === 'undefined');
  if (lacking.length) {
    loading.fail('missing: ' + lacking.join(', '));
    throw new Error('zok: this browser lacks ' + lacking.join(', '));
  }
  Module.instantiateWasm = loading.instantiate;
  // The data package reports as "Downloading data... (12/34)".
  Module.setStatus = (text) => {
    const parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (parts) loading.progress('data', Number(parts[1]), Number(parts[2]));
  };
  Module.onAbort = (what) => loading.fail(String(what));
  window.addEventListener('error', (event) => loading.fail(event.message));
  window.addEventListener('unhandledrejection', (event) => loading.fail(String(event.reason)));

  // A turn that comes back as soon as the browser is done (no timer clamp).
  const channel = new MessageChannel();
  const soon = [];
  channel.port1.onmessage = () => soon.shift()();
  // Ends the program's turn now, when it has one (new input, the page hidden
  // or shown, a picture drawn).
  let endTurn = null;
  function wake() {
    if (endTurn) endTurn();
  }
  document.addEventListener('visibilitychange', wake);

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // The game's handlers cancel the press, which would keep an embedded page
  // from taking the keyboard's focus: it is taken here.
  canvas.addEventListener('pointerdown', () => {
    window.focus();
    canvas.focus({preventScroll: true});
  }, {capture: true});

  // A touch is taken as touches (browser_page.cpp); the mouse events the
  // browser makes of it after it would move the game's pointer to wherever
  // the finger was, a key button too: they stop here.
  let touchedAt = -Infinity;
  const noteTouch = () => { touchedAt = performance.now(); };
  for (const type of ['touchstart', 'touchend']) {
    window.addEventListener(type, noteTouch, {capture: true, passive: true});
  }
  const fromTouch = (event) => (event.sourceCapabilities
    ? event.sourceCapabilities.firesTouchEvents : performance.now() - touchedAt < 1000);
  for (const type of ['mousedown', 'mousemove', 'mouseup']) {
    window.addEventListener(type, (event) => {
      if (fromTouch(event)) event.stopImmediatePropagation();
    }, {capture: true});
  }

  // Only what changed goes into the canvas.
  function draw() {
    const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pictureAt, 640 * 480 * 4);
    const image = new ImageData(bytes, 640, 480);
    for (const part of changed) {
      context.putImageData(image, 0, 0, part[0], part[1], part[2], part[3]);
    }
    changed = [];
    counts.drawn++;
    if (page.firstFrameAt === null) {
      page.firstFrameAt = performance.now();
      if (loading.element) loading.element.remove();
      canvas.style.visibility = 'visible';
    }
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

  function typeKey(key) {
    if (!attached) return;
    const text = cString(key);
    Module._zok_web_type_key(attached, text);
    _free(text);
  }

  // The keys the game reads on the screen shown, as buttons labelled as its
  // question names them, and for a name a text field that brings up the
  // device's keyboard; shown once the page is touched.
  const touchKeys = {
    bar: byId('touch-keys'),
    buttons: byId('answer-keys'),
    field: byId('name-entry'),
    show() { if (touchKeys.bar) touchKeys.bar.hidden = false; },
    // A button per key (the page's key names, one a line); "any": one that
    // types a blank, named as the prompt names it; "text": the field too.
    offer(kind, keys, language) {
      if (!touchKeys.bar) return;
      const english = language === 'en';
      const named = kind === 'any' ? [' '] : keys.split('\n').filter((key) => key !== '');
      const labels = {' ': english ? 'Any key' : 'Taste', Escape: 'Esc', Enter: '\u21b5'};
      const titles = {Enter: english ? 'Enter' : 'Eingabe'};
      touchKeys.buttons.replaceChildren();
      for (const key of named) {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.key = key;
        button.textContent = labels[key] || key;
        if (titles[key]) button.title = titles[key];
        button.addEventListener('click', () => typeKey(key));
        touchKeys.buttons.appendChild(button);
      }
      const text = kind === 'text';
      if (!text && document.activeElement === touchKeys.field) touchKeys.field.blur();
      touchKeys.field.hidden = !text;
      if (page.virtualTime) touchKeys.shown.push(touchKeys.describe());
    },
    // The test mode's record of every offer as the panel showed it: the
    // field, then each button's label and, where it differs, its key.
    shown: [],
    describe() {
      const words = touchKeys.field.hidden ? [] : ['[field]'];
      for (const button of touchKeys.buttons.children) {
        const key = button.dataset.key;
        words.push(button.textContent === key ? key : `${button.textContent}(${key})`);
      }
      return words.join(' ');
    },
    setUp() {
      if (!touchKeys.bar) return;
      if (window.matchMedia && matchMedia('(pointer: coarse)').matches) touchKeys.show();
      window.addEventListener('touchstart', touchKeys.show, {capture: true, passive: true});
      // A hardware key reaches the game through the window's handler, which
      // keeps it from the field; what a screen keyboard puts in arrives here.
      touchKeys.field.addEventListener('input', (event) => {
        if (event.inputType && event.inputType.startsWith('delete')) typeKey('Backspace');
        for (const character of event.data || '') typeKey(character);
        touchKeys.field.value = '';
      });
    },
  };
  touchKeys.setUp();

  // The service worker keeps the page's files for playing offline (sw.js).
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('zok: no offline copy', error);
    });
  }

  const fullScreen = byId('fullscreen');
  if (fullScreen && document.fullscreenEnabled) {
    fullScreen.hidden = false;
    fullScreen.addEventListener('click', () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    });
  }

  // Drive C:'s own files in IndexedDB, kept in the layout of Emscripten's
  // IDBFS (a store of path to {timestamp, mode, contents}), so that files
  // stored by earlier builds are read. The folder itself is a plain memory
  // folder: a file's sync writes nothing behind the page's back. Each page
  // keeps what it last knew to be stored (base); a save, one at a time
  // across the origin's pages, reads what is stored now and adds what this
  // page wrote since, so that records of two tabs are both kept; the other
  // pages are told and take them in.
  // With record=1 in the address the session is recorded, and the button
  // downloads it as far as it has gone (a recording that ends there).
  const saveButton = document.getElementById('save-recording');
  if (saveButton && new URLSearchParams(location.search).get('record') === '1') {
    saveButton.hidden = false;
    saveButton.addEventListener('click', () => {
      const text = takeString(Module._zok_web_recording());
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text || ''], {type: 'text/plain'}));
      link.download = 'zok-recording.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    });
  }

  const files = {
    saved: 0,
    failed: 0,
    received: 0,
    saving: false,
    again: false,
    base: new Map(),
    channel: typeof BroadcastChannel === 'function' ? new BroadcastChannel('zok-files') : null,
    // Before the program starts: the folder is filled from IndexedDB.
    mount() {
      let path = '';
      for (const part of saveFolder.split('/').filter((p) => p)) {
        path += '/' + part;
        try { FS.mkdir(path); } catch (e) { /* there already */ }
      }
      FS.mount(MEMFS, {}, saveFolder);
      addRunDependency('zok-files');
      files.stored().then((stored) => {
        files.write(stored);
        files.base = stored;
      }, (error) => console.warn('zok: the stored files could not be read', error))
        .finally(() => removeRunDependency('zok-files'));
      if (files.channel) files.channel.onmessage = () => files.takeStored();
    },
    // The folder's files, path to bytes.
    local() {
      const found = new Map();
      for (const name of FS.readdir(saveFolder)) {
        const path = saveFolder + '/' + name;
        if (FS.isFile(FS.stat(path).mode)) found.set(path, FS.readFile(path));
      }
      return found;
    },
    database() {
      return new Promise((resolve, reject) => {
        IDBFS.getDB(saveFolder, (error, db) => (error ? reject(error) : resolve(db)));
      });
    },
    // What IndexedDB holds now, path to bytes.
    stored() {
      return files.database().then((db) => new Promise((resolve, reject) => {
        const found = new Map();
        const request = db.transaction([IDBFS.DB_STORE_NAME], 'readonly')
          .objectStore(IDBFS.DB_STORE_NAME).openCursor();
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return resolve(found);
          const path = String(cursor.key);
          if (cursor.value && cursor.value.contents && path.startsWith(saveFolder + '/')) {
            found.set(path, new Uint8Array(cursor.value.contents));
          }
          cursor.continue();
        };
      }));
    },
    // Writes the files that differ from what is stored, in one transaction.
    store(contents, stored) {
      return files.database().then((db) => new Promise((resolve, reject) => {
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        transaction.oncomplete = () => resolve();
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error || new Error('aborted'));
        const fileStore = transaction.objectStore(IDBFS.DB_STORE_NAME);
        try {
          contents.forEach((bytes, path) => {
            const kept = stored.get(path);
            if (kept && equalBytes(kept, bytes)) return;
            fileStore.put({timestamp: new Date(), mode: 0o100666, contents: bytes}, path);
          });
        } catch (error) {
          try { transaction.abort(); } catch (e) { /* over already */ }
          reject(error);
        }
      }));
    },
    // Every file: what is stored, with what this page added to its base
    // appended; a file this page rewrote otherwise is its own.
    merged(local, stored) {
      const result = new Map(stored);
      // (No destructuring in loops: Emscripten's optimizer cannot read it.)
      local.forEach((bytes, path) => {
        const base = files.base.get(path) || new Uint8Array(0);
        const kept = stored.get(path);
        if (!kept || equalBytes(bytes, base)) {
          if (!kept) result.set(path, bytes);
        } else if (startsWith(bytes, base)) {
          result.set(path, concatBytes(kept, bytes.subarray(base.length)));
        } else {
          result.set(path, bytes);
        }
      });
      return result;
    },
    write(contents) {
      contents.forEach((bytes, path) => {
        const now = FS.analyzePath(path).exists ? FS.readFile(path) : null;
        if (!now || !equalBytes(now, bytes)) FS.writeFile(path, bytes);
      });
    },
    // After the program wrote: into IndexedDB.
    save() {
      if (files.saving) { files.again = true; return; }
      files.saving = true;
      const save = () => files.stored().then((stored) => {
        const merged = files.merged(files.local(), stored);
        files.write(merged);
        // A retry after a failure adds only what is still not stored.
        files.base = stored;
        return files.store(merged, stored).then(() => { files.base = merged; });
      });
      const locked = navigator.locks ? navigator.locks.request('zok-save', save) : save();
      locked.then(() => {
        files.saved++;
        files.showFailure(null);
        if (files.channel) files.channel.postMessage('saved');
      }, (error) => {
        files.failed++;
        files.showFailure(error);
      }).finally(() => {
        files.saving = false;
        if (files.again) { files.again = false; files.save(); }
      });
    },
    // Another page saved: its records come into this page's folder.
    takeStored() {
      files.stored().then((stored) => {
        files.write(files.merged(files.local(), stored));
        files.base = stored;
        files.received++;
      }, (error) => console.warn('zok: the stored files could not be read', error));
    },
    // Shown in red beside the picture until a save succeeds, with a button
    // to try again; the record stays in the page's folder meanwhile.
    showFailure(error) {
      const retry = byId('retry-save'), report = byId('save-failure');
      retry.hidden = report.hidden = !error;
      if (!error) return;
      console.warn('zok: the files could not be stored', error);
      const name = error && error.name ? error.name : String(error);
      report.textContent = 'Disk full: der Rekord wurde nicht gespeichert (der Speicher des ' +
        `Browsers ist voll oder gesperrt: ${name}). Er bleibt erhalten, solange die Seite ` +
        'offen ist.\nDisk full: the record was not saved (the browser\'s storage is full or ' +
        'refused it). It is kept while the page stays open.';
    },
  };
  const retryButton = byId('retry-save');
  if (retryButton) retryButton.addEventListener('click', () => files.save());

  function equalBytes(a, b) {
    return a.length === b.length && startsWith(a, b);
  }

  function startsWith(bytes, prefix) {
    if (prefix.length > bytes.length) return false;
    for (let i = 0; i < prefix.length; i++) if (bytes[i] !== prefix[i]) return false;
    return true;
  }

  function concatBytes(a, b) {
    const both = new Uint8Array(a.length + b.length);
    both.set(a);
    both.set(b, a.length);
    return both;
  }

  function showMessage(text, fatal) {
    message.textContent = text;
    message.className = fatal ? 'fatal' : 'notice';
    message.style.display = 'block';
  }

  // The speaker: the synthesiser renders on this thread when the audio
  // worklet's queue runs low; the worklet plays what it was handed. While
  // the speaker has been silent for a while the audio context is suspended,
  // and it resumes at the next tone.
  // Frames the worklet keeps queued: about 32 ms at 48 kHz.
  const aheadFrames = 3 * 512;
  const speakerWorklet = `
    class ZokSpeaker extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];
        this.offset = 0;
        this.held = 0;
        this.asked = false;
        this.port.onmessage = (event) => {
          this.queue.push(event.data);
          this.held += event.data.length;
          this.asked = false;
        };
      }
      process(inputs, outputs) {
        const out = outputs[0][0];
        let at = 0;
        while (at < out.length && this.queue.length) {
          const chunk = this.queue[0];
          const count = Math.min(out.length - at, chunk.length - this.offset);
          out.set(chunk.subarray(this.offset, this.offset + count), at);
          at += count;
          this.offset += count;
          this.held -= count;
          if (this.offset === chunk.length) { this.queue.shift(); this.offset = 0; }
        }
        out.fill(0, at);
        if (!this.asked && this.held < ${aheadFrames}) {
          this.asked = true;
          this.port.postMessage(this.held);
        }
        return true;
      }
    }
    registerProcessor('zok-speaker', ZokSpeaker);`;

  const audio = {
    context: null,
    node: null,
    allowed: false,
    silentUntil: 0,
    idleTimer: 0,
    // What went to the speaker so far, for the tests: frames, loudest sample,
    // and how often the context was suspended and resumed.
    renderedFrames: 0,
    peak: 0,
    suspends: 0,
    resumes: 0,
    open() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || typeof AudioWorkletNode === 'undefined') return 0;
      try { audio.context = new Context({sampleRate: 48000, latencyHint: 'interactive'}); }
      catch (e) { try { audio.context = new Context(); } catch (e2) { return 0; } }
      // Browsers hold sound until the user first clicks, touches or types.
      const start = () => {
        if (!audio.context || audio.allowed) return;
        audio.context.resume().then(() => {
          audio.allowed = audio.context !== null;
          audio.restLater();
        });
      };
      for (const type of ['pointerdown', 'keydown', 'touchend']) {
        window.addEventListener(type, start, {capture: true});
      }
      return audio.context.sampleRate;
    },
    connect(owner, buffer, frames) {
      const url = URL.createObjectURL(new Blob([speakerWorklet], {type: 'text/javascript'}));
      audio.context.audioWorklet.addModule(url).then(() => {
        if (!audio.context) return;
        audio.node = new AudioWorkletNode(audio.context, 'zok-speaker',
          {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1]});
        audio.node.port.onmessage = (event) => audio.feed(owner, buffer, frames, event.data);
        audio.node.connect(audio.context.destination);
      }, (error) => console.warn('zok: no audio worklet', error));
    },
    feed(owner, buffer, frames, held) {
      for (let queued = held; audio.node && queued < aheadFrames; queued += frames) {
        Module._zok_web_render_audio(owner, frames);
        const out = Module.HEAPF32.slice(buffer >> 2, (buffer >> 2) + frames);
        audio.renderedFrames += frames;
        for (let i = 0; i < out.length; i++) audio.peak = Math.max(audio.peak, Math.abs(out[i]));
        audio.node.port.postMessage(out, [out.buffer]);
      }
    },
    // The game handed over a tone that ends in `ms`: the context resumes
    // (in a few milliseconds, within a frame) and rests again once the
    // speaker has been silent a while.
    toneQueued(ms) {
      audio.silentUntil = Math.max(audio.silentUntil, performance.now() + ms);
      audio.tones++;
      audio.resumeForTone();
      audio.restLater();
    },
    tones: 0,
    resumeForTone() {
      if (audio.context && audio.allowed && audio.context.state === 'suspended') {
        audio.context.resume().then(() => audio.resumes++);
      }
    },
    restLater() {
      clearTimeout(audio.idleTimer);
      audio.idleTimer = setTimeout(audio.suspendWhenIdle,
        Math.max(0, audio.silentUntil + audio.idleMs - performance.now()));
    },
    suspendWhenIdle() {
      audio.idleTimer = 0;
      if (!audio.context || audio.context.state !== 'running') return;
      if (performance.now() < audio.silentUntil + audio.idleMs) return audio.restLater();
      const tones = audio.tones;
      audio.context.suspend().then(() => {
        audio.suspends++;
        // A tone that came while the context was being suspended.
        if (audio.tones !== tones) audio.resumeForTone();
      });
    },
    // As the window's sound device rests.
    idleMs: 300,
    playing() { return audio.context !== null && audio.allowed; },
    close() {
      if (audio.node) audio.node.disconnect();
      if (audio.context) audio.context.close();
      clearTimeout(audio.idleTimer);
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
        // The picture the program would show now, in the same digits.
        hostPicture: () => takeString(Module._zok_web_host_picture(attached)),
        hidden: () => document.visibilityState === 'hidden',
        counts: () => Object.assign({}, counts),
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
          peak: audio.peak, state: audio.context ? audio.context.state : 'none',
          worklet: audio.node !== null, suspends: audio.suspends, resumes: audio.resumes}),
        filesSaved: () => files.saved,
        filesFailed: () => files.failed,
        filesReceived: () => files.received,
        exitStatus: () => page.exitStatus,
        firstFrameAt: () => page.firstFrameAt,
        answersShown: () => touchKeys.shown.slice(),
        answersNow: () => touchKeys.describe(),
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
    started: false,
    firstFrameAt: null,
    loadFailure: null,
    files,
    audio,
    speech,
    test,
    // The browser's turn: a message comes back as soon as the browser is done;
    // a timer is set from such a message, so that browsers do not stretch it
    // as they do timers set from timers (to 4 ms at least).
    // wake() ends it early: input, the page hidden or shown, a drawn frame.
    turn(ms) {
      counts.turns++;
      return new Promise((resolve) => {
        let timer = 0, over = false;
        const end = () => {
          if (over) return;
          over = true;
          clearTimeout(timer);
          if (endTurn === end) endTurn = null;
          resolve();
        };
        endTurn = end;
        // The time counts from now, not from when the message arrives.
        const due = performance.now() + ms;
        soon.push(ms > 0 ? () => {
          if (!over) timer = setTimeout(end, Math.max(0, due - performance.now()));
        } : end);
        channel.port2.postMessage(0);
      });
    },
    wake,
    // The picture's changed rectangles come as four 32-bit numbers each.
    show(rgba, rects, count, atOnce) {
      counts.handed++;
      pictureAt = rgba;
      for (let i = 0, at = rects >> 2; i < count; i++, at += 4) {
        changed.push(Array.from(Module.HEAP32.subarray(at, at + 4)));
      }
      if (atOnce) {
        if (frameRequest) cancelAnimationFrame(frameRequest);
        frameRequest = 0;
        draw();
      } else if (!frameRequest) {
        frameRequest = requestAnimationFrame(() => {
          frameRequest = 0;
          draw();
          wake();
        });
      }
    },
    framePending() { return frameRequest !== 0; },
    hidden() { return document.visibilityState === 'hidden'; },
    canvasRect(out) {
      const rect = canvas.getBoundingClientRect();
      Module.HEAPF64.set([rect.left, rect.top, rect.width, rect.height], out >> 3);
    },
    viewSize(out) {
      Module.HEAPF64.set([document.documentElement.clientWidth, window.innerHeight], out >> 3);
    },
    // The picture's size in CSS pixels, and where the panel goes: the rest
    // of the view beside or below the picture; beside it, half of the rest
    // when that leaves the panel its strip (browser_page.cpp's kPanelCssPixels).
    layout(cssWidth, cssHeight, panelBeside) {
      canvas.style.width = cssWidth + 'px';
      canvas.style.height = cssHeight + 'px';
      document.body.classList.toggle('panel-beside', !!panelBeside);
      document.body.classList.toggle('panel-below', !panelBeside);
      const view = document.documentElement;
      const rest = panelBeside ? view.clientWidth - cssWidth : window.innerHeight - cssHeight;
      const panelSize = panelBeside && rest >= 2 * panelStrip ? rest / 2 : rest;
      const spacer = byId('spacer'), panel = byId('panel');
      spacer.style.width = panelBeside ? (rest - panelSize) + 'px' : '0';
      spacer.style.height = '0';
      panel.style.width = panelBeside ? panelSize + 'px' : '100%';
      panel.style.height = panelBeside ? '100%' : panelSize + 'px';
    },
    offerAnswers: touchKeys.offer,
    touchTimer(ms) {
      setTimeout(() => { if (attached) Module._zok_web_touch_tick(attached); }, ms);
    },
    message(text, fatal) {
      showMessage(text, fatal);
      if (fatal) fatalShown = true;
    },
    textForProgram: cString,
    attach(pagePointer, virtualTime) {
      attached = pagePointer;
      page.started = true;
      page.virtualTime = !!virtualTime;
      window.zokTest = test.api();
    },
    ended(status) {
      // The page functions reach the program no more.
      attached = 0;
      touchKeys.offer('none', '', '');
      if (frameRequest) { cancelAnimationFrame(frameRequest); frameRequest = 0; }
      page.exitStatus = status;
      if (loading.element) loading.element.remove();
      if (fatalShown) {
        // The last picture goes up before its memory goes, beside the report.
        if (pictureAt) draw();
      } else {
        // The game's last prompt asks for nothing any more.
        context.fillStyle = '#000';
        context.fillRect(0, 0, 640, 480);
        page.message('Das Spiel ist beendet. Neu laden, um wieder zu spielen.\n' +
          'The game has ended. Reload to play again.', false);
      }
    },
  };

  Module.preRun = [].concat(Module.preRun || [], [files.mount]);
  return page;
})();
