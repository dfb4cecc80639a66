// Starts the game in the page: checks that the browser can run it, fetches the
// game's code and data at once, shows the loading indicator until the first
// frame is drawn, and shows every message the game has for the player. The
// page's hooks for tests are on window.tintrove (state(), ui(), cell(),
// notices, firstFrameAt).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const failure = document.getElementById('failure');
  const noticeList = document.getElementById('notices');
  const site = self.TintroveSite;

  const page = (window.tintrove = {
    version: site ? site.version : null,
    notices: {},
    failed: null,
    firstFrameAt: null,
  });

  // The game cannot go on: the reason replaces the canvas, never a blank page.
  page.fail = function (text) {
    if (page.failed) {
      return;
    }
    page.failed = text;
    loading.hidden = true;
    canvas.hidden = true;
    failure.replaceChildren();
    const message = document.createElement('p');
    message.textContent = text;
    failure.appendChild(message);
    failure.hidden = false;
  };

  // A message about one thing (`slot`); a later one about it replaces it, an
  // empty one takes it away. The player can dismiss it; news that changes
  // nothing for the player's progress goes by itself.
  const Passing = { sound: 10000, offline: 10000 };
  page.notice = function (slot, text) {
    const old = noticeList.querySelector('[data-slot="' + slot + '"]');
    if (old) {
      old.remove();
    }
    if (!text) {
      delete page.notices[slot];
      return;
    }
    page.notices[slot] = text;
    console.info('tintrove: ' + text);
    const item = document.createElement('div');
    item.className = 'notice';
    item.dataset.slot = slot;
    item.textContent = text;
    const close = document.createElement('button');
    close.type = 'button';
    close.setAttribute('aria-label', 'Dismiss');
    close.textContent = '\u00d7';
    close.addEventListener('click', () => item.remove());
    item.appendChild(close);
    noticeList.appendChild(item);
    if (Passing[slot]) {
      setTimeout(() => item.remove(), Passing[slot]);
    }
  };

  // The game has drawn a frame: the canvas shows (again, after the browser
  // took the drawing context away). After the first, the service worker looks
  // for a newer version of the site, which takes over at the next start.
  let registration = null;
  page.drawn = function () {
    canvas.classList.remove('waiting');
    if (page.firstFrameAt !== null) {
      return;
    }
    page.firstFrameAt = performance.now();
    loading.hidden = true;
    if (registration) {
      registration.then((worker) => worker.update()).catch(() => {});
    }
  };

  // For tests: the JSON `tintrove replay` prints (state, steps, cells,
  // destinations, log); where a UI element ("MainCanvas/MainMenu/Play") or a
  // board cell shows, in CSS pixels, with the element's label.
  const hook = (name, types, args) => (window.Module && Module.calledRun
    ? JSON.parse(Module.ccall(name, 'string', types, args)) : null);
  page.state = () => hook('tintrove_state_json', [], []);
  page.ui = (path) => hook('tintrove_ui_spot_json', ['string'], [path]);
  page.cell = (x, y) => hook('tintrove_cell_spot_json', ['number', 'number'], [x, y]);

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    page.fail('Tintrove needs WebAssembly, which this browser does not offer (or has switched ' +
              'off). Try an up-to-date browser.');
    return;
  }
  if (!site) {
    page.fail('Part of the game (site-files.js) could not be loaded. Check the connection and ' +
              'reload the page.');
    return;
  }

  // Code and data are fetched together, while the code compiles.
  const wasm = fetch('tintrove.wasm', { credentials: 'same-origin' });
  const data = fetch(site.pack).then((response) => {
    if (!response.ok) {
      throw new Error(site.pack + ': HTTP ' + response.status);
    }
    return response.arrayBuffer();
  });
  data.catch((error) => page.fail('The game\'s levels and pictures could not be loaded (' +
                                  error.message + '). Check the connection and reload the page.'));

  // The game draws with this context: made here, while the code and data
  // download, it is ready when the game asks for it (with the same settings).
  // At two device pixels per CSS pixel and more, edges are fine enough
  // without multisampling, which costs a phone's GPU dearly at that size.
  const gl = 'WebGL2RenderingContext' in window && canvas.getContext('webgl2', {
    alpha: false, depth: true, stencil: true, antialias: (window.devicePixelRatio || 1) < 2,
    premultipliedAlpha: true, preserveDrawingBuffer: false, powerPreference: 'default',
    failIfMajorPerformanceCaveat: false,
  });
  if (!gl) {
    page.fail('Tintrove needs WebGL 2, and this browser (or its graphics driver) does not ' +
              'offer it. Try an up-to-date browser, or turn on hardware acceleration.');
    return;
  }

  // Offline play and installing need the service worker, which browsers give
  // only to pages served over HTTPS (or from this machine).
  if ('serviceWorker' in navigator) {
    registration = navigator.serviceWorker.register('sw.js');
    registration.catch((error) => {
      page.notice('offline', 'This page cannot be kept for offline play (' + error.message + ').');
    });
  } else if (!window.isSecureContext) {
    page.notice('offline', 'Served without HTTPS, so this page can be neither installed nor ' +
                'played offline.');
  }

  // Progress lives in this site's storage; asked to keep it once the player
  // has touched the page, since some browsers ask the player about it.
  window.addEventListener('pointerup', function persist() {
    window.removeEventListener('pointerup', persist);
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
    }
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // While the browser has taken the drawing context away, the page's colour
  // shows instead of an empty canvas.
  canvas.addEventListener('webglcontextlost', () => canvas.classList.add('waiting'));

  window.Module = {
    canvas: canvas,
    // The shipped levels and pictures and the font go where the game reads
    // them. A file the pack is too short for is left out; the game names
    // what is missing and plays what it has.
    preRun: [function () {
      Module.addRunDependency('game-data');
      data.then((pack) => {
        for (const [file, offset, size] of site.files) {
          if (offset + size <= pack.byteLength) {
            const path = '/' + file;
            Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
            Module.FS.writeFile(path, new Uint8Array(pack, offset, size));
          }
        }
        Module.removeRunDependency('game-data');
      }, () => {});
    }],
    instantiateWasm: function (imports, receive) {
      const checked = wasm.then((response) => {
        if (!response.ok) {
          throw new Error('tintrove.wasm: HTTP ' + response.status);
        }
        return response;
      });
      checked
        .then((response) => WebAssembly.instantiateStreaming(response.clone(), imports)
          // A server that does not call it application/wasm still serves it whole.
          .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports))))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => page.fail('The game\'s code could not be loaded (' + error.message +
                                    '). Check the connection and reload the page.'));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => page.fail('The game stopped unexpectedly (' + what + '). Reload the ' +
                                 'page to start it again; your progress is kept.'),
  };

  const code = document.createElement('script');
  code.src = 'tintrove.js';
  code.onerror = () => page.fail('Part of the game (tintrove.js) could not be loaded. Check the ' +
                                 'connection and reload the page.');
  document.body.appendChild(code);
})();
