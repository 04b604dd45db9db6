// The page around Ember's canvas: the page options, the end of the loading screen, the
// player's store on IndexedDB (or in memory, with a notice, where the browser keeps none),
// sound at the first tap, sound off while hidden, the canvas's pixel ratio, the fullscreen
// control and the end of a run.

// ?autoplay=N&skill=perfect&seed=S&fixed=1 run the bot as the command line's flags do.
(function () {
  const page = new URLSearchParams(location.search);
  const args = ['--assets', '/assets', '--log', '/dev/stdout'];
  if (page.has('autoplay')) args.push('--autoplay', page.get('autoplay'));
  if (page.has('skill')) args.push('--bot-skill', page.get('skill'));
  if (page.has('seed')) args.push('--seed', page.get('seed'));
  if (page.get('fixed') === '1') args.push('--fixed-dt');
  Module['arguments'] = args;
})();

Module['canvas'] = document.getElementById('canvas');

// SDL sizes the canvas by the device's pixel ratio; past 2 a phone's GPU fills pixels that the
// eye does not tell apart (3x is 3.5 megapixels a frame on a 390x844 screen).
const kMostPixelRatio = 2;
(function () {
  const own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
              Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (!own || !own.get || !own.configurable) return;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(kMostPixelRatio, own.get.call(window) || 1); }
  });
})();
// One console line per log line: the debug log on console.log, errors on console.error.
Module['print'] = function (line) { console.log(line); };
Module['printErr'] = function (line) { console.error(line); };

// The loading screen stays until the title's first frame is on the canvas (the C++ frame loop
// calls this), so no empty frame shows between the two. Only then does the service worker start
// caching the game for offline play, so that it takes no bandwidth from the first load. (No
// Module.setStatus: with one, emscripten starts main() a timer's turn later.)
Module['emberTitleShown'] = function () {
  Module['emberTitleAt'] = performance.now();
  document.getElementById('fill').style.width = '100%';
  document.getElementById('loading').classList.add('done');
  const files = window.emberFiles || {};
  if ('serviceWorker' in navigator && files['sw.js']) {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.error('ember: the game cannot be kept for offline play (' + err + ')');
    });
  }
};

// A line the player reads over the game, for what the browser does not allow.
function emberNotice(text) {
  const notice = document.getElementById('notice');
  notice.textContent = text;
  notice.hidden = false;
}

// The data directory (SDL's pref path, under /libsdl) lives in IndexedDB: its first load starts
// as soon as this script runs, while the wasm still downloads, and is awaited before the
// program starts; each save is copied back (one copy at a time). A browser without IndexedDB,
// or one that refuses the page its storage, still plays, in memory.
let storeKept = false;
function storeLost(why) {
  storeKept = false;
  console.error('ember: ' + why + '; progress lives in memory only');
  emberNotice('This browser does not let Ember store anything here: you can play, but progress will not be kept.');
}
function hasIndexedDB() {
  try {
    return typeof indexedDB !== 'undefined' && indexedDB !== null;
  } catch (e) {
    return false;  // a browser that blocks the page's storage may throw on the mere look
  }
}
Module['preInit'] = (Module['preInit'] || []).concat(function () {
  FS.mkdir('/libsdl');
  if (!hasIndexedDB()) {
    storeLost('this browser offers no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, '/libsdl');
  storeKept = true;
  addRunDependency('ember-store');
  try {
    FS.syncfs(true, function (err) {
      if (err) storeLost('the stored progress could not be read from IndexedDB (' + err + ')');
      removeRunDependency('ember-store');
    });
  } catch (e) {
    storeLost('IndexedDB refused the page (' + e + ')');
    removeRunDependency('ember-store');
  }
});
let persisting = false;
let persistAgain = false;
Module['emberPersist'] = function () {
  if (!storeKept) return;
  if (persisting) {
    persistAgain = true;
    return;
  }
  persisting = true;
  const start = performance.now();
  FS.syncfs(false, function (err) {
    persisting = false;
    if (err) console.error('ember: the progress could not be stored in IndexedDB (' + err + ')');
    if (persistAgain) {
      persistAgain = false;
      Module['emberPersist']();
    }
  });
  Module['emberPersistMilliseconds'] += performance.now() - start;
};
// The main thread's share of the copies to IndexedDB (scripts/bench --web counts it with the
// frames): the walk of the files as the copy starts and the writes once the database answers.
Module['emberPersistMilliseconds'] = 0;
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  const reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function () {
    const start = performance.now();
    try {
      return reconcile.apply(this, arguments);
    } finally {
      Module['emberPersistMilliseconds'] += performance.now() - start;
    }
  };
});
// True while a save is still on its way to IndexedDB.
Module['emberPersisting'] = function () { return persisting || persistAgain; };

// A bot's run with a fixed delta time goes as fast as it can, drawing one frame in a batch;
// a test that looks at one moment turns this off, and each frame is drawn.
Module['emberFastForward'] = true;

// The exit code of a run that ended (the bot's); null while it runs. With it come the run's
// frames, and for a fast run how many of them ran undrawn, the milliseconds they took, each
// one's milliseconds in order, and how many of the first ones began in the start-up scene.
Module['emberExitCode'] = null;
Module['emberFinished'] = function (code, undrawn, milliseconds, frames, each, startUp) {
  Module['emberFrameCost'] = {
    frames: frames, undrawn: undrawn, milliseconds: milliseconds, each: Array.from(each), startUp: startUp
  };
  Module['emberExitCode'] = code;
};

// Browsers keep sound suspended until a gesture they count as the player's: a touch's end, a
// click, a key (not a touch's start, on which SDL tries). Each of them tries again until the
// sound runs. While the page is hidden the sound is suspended too, and comes back with the page.
function emberAudioContext() {
  const sdl = Module['SDL2'];
  return sdl && sdl.audioContext;
}
['touchend', 'pointerup', 'click', 'keydown'].forEach(function (kind) {
  document.addEventListener(kind, function () {
    const context = emberAudioContext();
    if (context && context.state !== 'running' && !document.hidden) context.resume();
  }, true);
});
document.addEventListener('visibilitychange', function () {
  const context = emberAudioContext();
  if (!context) return;
  if (document.hidden) {
    context.wasRunning = context.state === 'running';
    if (context.wasRunning) context.suspend();
  } else if (context.wasRunning) {
    context.resume();
  }
});

// The fullscreen control, where the browser has fullscreen and the page is not already
// an installed app's whole screen.
const ORDER_PANEL_BOTTOM = 340;
(function () {
  const button = document.getElementById('fullscreen');
  const root = document.documentElement;
  const enter = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!enter) return;
  const standalone = window.matchMedia && window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)');
  const update = function () {
    const full = document.fullscreenElement || document.webkitFullscreenElement;
    button.hidden = !!full || (standalone && standalone.matches);
  };
  button.addEventListener('click', function (event) {
    event.stopPropagation();
    Promise.resolve(enter.call(root, { navigationUI: 'hide' })).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait').catch(function () {});
    }).catch(function () {});
  });
  // The game never sees the control's own presses.
  ['pointerdown', 'mousedown', 'touchstart', 'touchend', 'mouseup'].forEach(function (kind) {
    button.addEventListener(kind, function (event) { event.stopPropagation(); });
  });
  document.addEventListener('fullscreenchange', update);
  document.addEventListener('webkitfullscreenchange', update);
  update();
  // At the left edge, just under the order panel of the game's overlay (its top corner when the
  // fridge is shown): the overlay is laid out on a 1080x1920 reference, scaled by the geometric
  // mean of the two ratios, and the panel's bottom edge lies 340 of its units under the top.
  const place = function () {
    const frame = document.getElementById('frame');
    const scale = Math.sqrt((frame.clientWidth / 1080) * (frame.clientHeight / 1920));
    button.style.top = Math.round(ORDER_PANEL_BOTTOM * scale + 8) + 'px';
  };
  window.addEventListener('resize', place);
  place();
})();
