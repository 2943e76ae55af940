// The page side of the browser build (an emscripten JS library; the C++ side is web.cpp).
mergeInto(LibraryManager.library, {
  $BW: {
    ready: false,     // the stored files are back
    mounted: false,
    syncing: false,   // a write to the browser's storage is under way
    again: false,     // and another change waits for it
    asked: 0, done: 0,
    queue: [],        // input for the game: {kind: 1 text | 2 submit | 3 back, text}
    box: null,        // the hidden text box behind the game's text field
    typing: false,
    historyOn: false,
    audioState: function () {
      for (var id in AL.contexts) return AL.contexts[id].audioCtx.state;
      return 'none';
    },
    // Web Audio starts suspended until a user gesture; a touch-only player's gesture is a
    // touchend or pointerup, which emscripten's own resume does not listen for.
    wakeAudio: function () {
      for (var id in AL.contexts) {
        var c = AL.contexts[id].audioCtx;
        if (c.state !== 'running' && c.state !== 'closed') c.resume().catch(function () {});
      }
    },
    gesture: function () {
      BW.wakeAudio();
      // The back key works through a history entry of our own, added in a gesture so that
      // the browser's back does not skip it.
      if (!BW.historyOn && !BW.left) {
        BW.historyOn = true;
        history.pushState({brimhold: 1}, '');
      }
      if (BW.typing && document.activeElement !== BW.box) BW.box.focus();
    },
    persist: function () {
      if (!BW.mounted) return;
      if (BW.syncing) { BW.again = true; return; }
      BW.syncing = true;
      FS.syncfs(false, function (e) {
        BW.syncing = false;
        if (e) err('Cannot write the saves to the browser storage: ' + e);
        else BW.done++;
        if (BW.again) { BW.again = false; BW.persist(); }
      });
    },
    makeBox: function () {
      var b = document.createElement('input');
      b.type = 'text';
      b.id = 'brimhold-text';
      b.autocomplete = 'off';
      b.spellcheck = false;
      b.setAttribute('autocorrect', 'off');
      b.setAttribute('aria-label', 'name');
      b.enterKeyHint = 'done';
      // Over the field but unseen; 16px keeps phones from zooming in on focus.
      b.style.cssText = 'position:fixed;opacity:0;font-size:16px;border:0;padding:0;margin:0;' +
        'background:transparent;color:transparent;caret-color:transparent;left:0;top:0;width:1px;height:1px;' +
        'pointer-events:none;z-index:-1';
      b.addEventListener('input', function () { BW.queue.push({kind: 1, text: b.value}); });
      var mine = function (e) {
        if (e.key === 'Escape') return;   // the back key, for the game
        e.stopPropagation();              // the game's own key handling would type it twice
        if (e.type === 'keydown' && (e.key === 'Enter' || e.keyCode === 13)) {
          e.preventDefault();
          BW.queue.push({kind: 2, text: ''});
        }
      };
      b.addEventListener('keydown', mine);
      b.addEventListener('keypress', mine);
      b.addEventListener('keyup', mine);
      document.body.appendChild(b);
      BW.box = b;
    },
  },

  brimhold_web_start__deps: ['$BW', '$AL', '$FS', '$IDBFS'],
  brimhold_web_start: function (pathPtr) {
    var path = UTF8ToString(pathPtr);
    try {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
      BW.mounted = true;
    } catch (e) {
      err('No browser storage for the saves (' + e + '): they last only while the page is open');
    }
    if (BW.mounted) {
      FS.syncfs(true, function (e) {
        if (e) err('Cannot read the saves from the browser storage: ' + e);
        BW.ready = true;
      });
    } else {
      BW.ready = true;
    }
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (t) {
      document.addEventListener(t, BW.gesture, true);
    });
    window.addEventListener('popstate', function () {
      if (BW.left) return;
      BW.queue.push({kind: 3, text: ''});
      history.pushState({brimhold: 1}, '');
    });
    // A change that missed its write (none should) goes out when the page is hidden.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') BW.persist();
    });
    BW.makeBox();
    // For the page's tests.
    window.brimhold = {
      ready: function () { return BW.ready; },
      audio: function () { return BW.audioState(); },
      saves: function () { return {asked: BW.asked, done: BW.done, writing: BW.syncing || BW.again}; },
      find: function (name) {
        var s = ccall('brimhold_find', 'string', ['string'], [name]);
        return s ? JSON.parse(s) : null;
      },
      screen: function () { return JSON.parse(ccall('brimhold_screen', 'string', [], [])); },
    };
  },

  brimhold_web_ready__deps: ['$BW'],
  brimhold_web_ready: function () { return BW.ready ? 1 : 0; },

  brimhold_web_persist__deps: ['$BW'],
  brimhold_web_persist: function () {
    BW.asked++;
    BW.persist();
  },

  brimhold_web_next__deps: ['$BW', 'malloc'],
  brimhold_web_next: function (textOut) {
    var ev = BW.queue.shift();
    HEAPU32[textOut >> 2] = 0;
    if (!ev) return 0;
    var n = lengthBytesUTF8(ev.text) + 1;
    var p = _malloc(n);
    stringToUTF8(ev.text, p, n);
    HEAPU32[textOut >> 2] = p;
    return ev.kind;
  },

  brimhold_web_keyboard__deps: ['$BW'],
  brimhold_web_keyboard: function (on, textPtr, x, y, w, h) {
    var b = BW.box;
    BW.typing = !!on;
    if (!on) {
      b.blur();
      return;
    }
    var r = Module['canvas'].getBoundingClientRect();
    b.style.left = (r.left + x) + 'px';
    b.style.top = (r.top + y) + 'px';
    b.style.width = Math.max(1, w) + 'px';
    b.style.height = Math.max(1, h) + 'px';
    b.value = UTF8ToString(textPtr);
    b.focus();
    b.select();   // typing replaces the offered name
  },

  brimhold_web_mirror__deps: ['$BW'],
  brimhold_web_mirror: function (textPtr) {
    BW.box.value = UTF8ToString(textPtr);
  },

  brimhold_web_leave__deps: ['$BW'],
  brimhold_web_leave: function () {
    BW.left = true;
    BW.typing = false;
    // Out of the page as the phone's back would leave the game: past our own history entry.
    history.go(BW.historyOn ? -2 : -1);
  },
});
