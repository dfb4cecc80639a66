// The page side of the browser front end, linked into the game's JavaScript:
// what the C++ side asks of the page (its size and safe-area insets, storage,
// vibration, the sound's running state) and what it tells the page (messages,
// a drawn frame to show). The page's own script (loader.js) owns the rest.
mergeInto(LibraryManager.library, {
  // Writes the canvas's CSS size, the device pixel ratio and the safe-area
  // insets (top, right, bottom, left; CSS pixels) to out[0..6].
  tintrove_page_metrics: function (out) {
    var canvas = Module['canvas'];
    var rect = canvas.getBoundingClientRect();
    var insets = [0, 0, 0, 0];
    var probe = document.getElementById('safe-area-probe');
    if (probe) {
      var style = getComputedStyle(probe);
      insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft]
        .map(function (value) { return parseFloat(value) || 0; });
    }
    var values = [rect.width, rect.height, window.devicePixelRatio || 1].concat(insets);
    for (var i = 0; i < values.length; ++i) {
      HEAPF32[(out >> 2) + i] = values[i];
    }
  },

  // A message for the player: `slot` names what it is about, so a later
  // message about the same thing replaces it; an empty text takes it away.
  tintrove_page_notice: function (slot, text) {
    var page = window.tintrove;
    if (page && page.notice) {
      page.notice(UTF8ToString(slot), UTF8ToString(text));
    }
  },

  // The game cannot go on: the page shows why instead of the canvas.
  tintrove_page_fail: function (text) {
    var page = window.tintrove;
    if (page && page.fail) {
      page.fail(UTF8ToString(text));
    }
  },

  tintrove_page_drawn: function () {
    var page = window.tintrove;
    if (page && page.drawn) {
      page.drawn();
    }
  },

  // localStorage, which a browser may refuse (private modes, storage switched
  // off: getItem throws) or find full (setItem throws QuotaExceededError).
  // Texts come back in memory the caller frees; 0 for none.
  tintrove_storage_read: function (key, status) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      HEAP32[status >> 2] = value === null ? 1 : 0;
      return value === null ? 0 : allocateUTF8(value);
    } catch (e) {
      HEAP32[status >> 2] = 2;
      return allocateUTF8(String(e && e.name ? e.name + ': ' + e.message : e));
    }
  },

  tintrove_storage_write: function (key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 0;
    } catch (e) {
      return allocateUTF8(String(e && e.name ? e.name + ': ' + e.message : e));
    }
  },

  tintrove_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
      return 0;
    } catch (e) {
      return allocateUTF8(String(e && e.name ? e.name + ': ' + e.message : e));
    }
  },

  // The share code in the page's address ("#code=..."), taken out of the
  // address so that reloading the page returns to the player's own game; the
  // address is looked at again only when its fragment changes. 0 for none.
  tintrove_page_take_share_code: function () {
    if (!Module['tintroveWatchesHash']) {
      Module['tintroveWatchesHash'] = true;
      Module['tintroveHashChanged'] = true;
      window.addEventListener('hashchange', function () { Module['tintroveHashChanged'] = true; });
    }
    if (!Module['tintroveHashChanged']) {
      return 0;
    }
    Module['tintroveHashChanged'] = false;
    var match = /(?:^#|&)code=([^&]*)/.exec(window.location.hash);
    if (!match) {
      return 0;
    }
    try {
      history.replaceState(history.state, '', window.location.pathname + window.location.search);
    } catch (e) {}
    var code = match[1];
    try {
      code = decodeURIComponent(code);
    } catch (e) {}
    return allocateUTF8(code);
  },

  // Asks the player to paste (the page cannot read the clipboard unasked);
  // what they pasted, or 0 when they cancelled.
  tintrove_page_ask_paste: function (question) {
    var text = window.prompt(UTF8ToString(question));
    return text ? allocateUTF8(text) : 0;
  },

  // Offers a text to keep (a progress backup, which outlives the browser's
  // storage): onto the clipboard where the browser allows it, and in a box
  // the player can copy it from in any case.
  tintrove_page_offer_copy: function (text, what) {
    var code = UTF8ToString(text);
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(code).catch(function () {});
      }
    } catch (e) {}
    window.prompt('Copy ' + UTF8ToString(what) + ' and keep it somewhere safe', code);
  },

  // Keeps the screen on while the page is in front, where the browser can.
  // The browser lets go of it whenever the page is hidden.
  tintrove_page_keep_awake: function () {
    if (navigator.wakeLock && document.visibilityState === 'visible') {
      navigator.wakeLock.request('screen').catch(function () {});
    }
  },

  // A vibration pattern in milliseconds (on, off, on, ...). Browsers ignore
  // it before the player has touched the page, so it is not even asked then.
  tintrove_vibrate: function (pattern, count) {
    if (typeof navigator.vibrate !== 'function') {
      return;
    }
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) {
      return;
    }
    var steps = [];
    for (var i = 0; i < count; ++i) {
      steps.push(HEAP32[(pattern >> 2) + i]);
    }
    navigator.vibrate(steps);
  },

  // Runs or suspends every Web Audio context the OpenAL layer made. Browsers
  // let a context start only from the player's gesture, so the front end
  // calls this from its touch and click handlers too.
  tintrove_audio_set_running__deps: ['$AL'],
  tintrove_audio_set_running: function (running) {
    for (var id in AL.contexts) {
      var audio = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (!audio) {
        continue;
      }
      var change = running ? (audio.state === 'suspended' ? audio.resume() : null)
                           : (audio.state === 'running' ? audio.suspend() : null);
      if (change && change.catch) {
        change.catch(function () {});
      }
    }
  },
});
