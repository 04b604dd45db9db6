// The page around Ember's canvas: the page options, the loading bar, the player's store on
// IndexedDB, sound at the first touch, sound off while hidden, and the end of a run.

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
// One console line per log line: the debug log on console.log, errors on console.error.
Module['print'] = function (line) { console.log(line); };
Module['printErr'] = function (line) { console.error(line); };

// "Downloading data... (loaded/total)" while the assets come in.
Module['setStatus'] = function (text) {
  const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
  const status = document.getElementById('status');
  if (m) {
    const share = Number(m[1]) / Math.max(1, Number(m[2]));
    document.getElementById('fill').style.width = (100 * share).toFixed(1) + '%';
    status.textContent = 'Loading… ' + Math.round(100 * share) + '%';
  } else if (text) {
    status.textContent = text.replace('...', '…');
  }
};
Module['onRuntimeInitialized'] = function () {
  document.getElementById('fill').style.width = '100%';
  document.getElementById('loading').classList.add('done');
};

// The data directory (SDL's pref path, under /libsdl) lives in IndexedDB: its first load is
// awaited before the program starts, and each save is copied back (one copy at a time).
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('ember-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('ember: the stored progress could not be read from IndexedDB (' + err + ')');
    removeRunDependency('ember-store');
  });
});
let persisting = false;
let persistAgain = false;
Module['emberPersist'] = function () {
  if (persisting) {
    persistAgain = true;
    return;
  }
  persisting = true;
  FS.syncfs(false, function (err) {
    persisting = false;
    if (err) console.error('ember: the progress could not be stored in IndexedDB (' + err + ')');
    if (persistAgain) {
      persistAgain = false;
      Module['emberPersist']();
    }
  });
};
// True while a save is still on its way to IndexedDB.
Module['emberPersisting'] = function () { return persisting || persistAgain; };

// A bot's run with a fixed delta time goes as fast as it can, drawing one frame in a batch;
// a test that looks at one moment turns this off, and each frame is drawn.
Module['emberFastForward'] = true;

// The exit code of a run that ended (the bot's); null while it runs. With it come the run's
// frames, and for a fast run how many of them ran undrawn and the milliseconds they took.
Module['emberExitCode'] = null;
Module['emberFinished'] = function (code, undrawn, milliseconds, frames) {
  Module['emberFrameCost'] = { frames: frames, undrawn: undrawn, milliseconds: milliseconds };
  Module['emberExitCode'] = code;
};

// Browsers keep sound suspended until the first touch or click (SDL resumes it then). While
// the page is hidden the sound is suspended too, and comes back with the page.
document.addEventListener('visibilitychange', function () {
  const sdl = Module['SDL2'];
  const context = sdl && sdl.audioContext;
  if (!context) return;
  if (document.hidden) {
    context.wasRunning = context.state === 'running';
    if (context.wasRunning) context.suspend();
  } else if (context.wasRunning) {
    context.resume();
  }
});
