// Starts the game in the page: checks that the browser can run it, fetches the
// game's code and data at once, shows the loading indicator until the first
// frame is drawn, and shows every message the game has for the player. The
// page's hook for tests is window.tintrove (state(), notices, firstFrameAt).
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
  // empty one takes it away. The player can dismiss it.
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
  };

  page.firstFrame = function () {
    page.firstFrameAt = performance.now();
    loading.hidden = true;
  };

  // The JSON `tintrove replay` prints: state, steps, cells, destinations, log.
  page.state = function () {
    if (!window.Module || !Module.calledRun) {
      return null;
    }
    return JSON.parse(Module.UTF8ToString(Module._tintrove_state_json()));
  };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    page.fail('Tintrove needs WebAssembly, which this browser does not offer (or has switched ' +
              'off). Try an up-to-date browser.');
    return;
  }
  if (!('WebGL2RenderingContext' in window)) {
    page.fail('Tintrove needs WebGL 2, which this browser does not offer. Try an up-to-date ' +
              'browser, or turn on hardware acceleration.');
    return;
  }
  if (!site) {
    page.fail('Part of the game (site-files.js) could not be loaded. Check the connection and ' +
              'reload the page.');
    return;
  }

  // Offline play and installing need the service worker, which browsers give
  // only to pages served over HTTPS (or from this machine).
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((error) => {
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

  // Code and data are fetched together, while the code compiles.
  const wasm = fetch('tintrove.wasm', { credentials: 'same-origin' });
  const data = Promise.all(site.files.map((file) =>
    fetch(file).then(
      (response) => (response.ok ? response.arrayBuffer() : null),
      () => null
    ).then((bytes) => ({ file, bytes }))
  ));

  window.Module = {
    canvas: canvas,
    // The shipped levels and pictures go where the game reads them, at the
    // same paths as on the site. A file that could not be fetched is left
    // out; the game names what is missing and plays what it has.
    preRun: [function () {
      Module.addRunDependency('game-data');
      data.then((files) => {
        for (const { file, bytes } of files) {
          if (bytes) {
            const path = '/' + file;
            Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
            Module.FS.writeFile(path, new Uint8Array(bytes));
          }
        }
        Module.removeRunDependency('game-data');
      });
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
