// The page's side of the game, run before the game's own script starts: where its log lines go,
// which flags it gets (from the page's query), where its saves live, and when it may start.
var Module = typeof Module !== 'undefined' ? Module : {};
(function() {
  'use strict';
  var DATA_DIR = '/home/web_user/splitfire';
  var KEY = 'splitfire/data/';  // one localStorage entry per file of the data folder
  var page = window.splitfirePage || {};

  Module.canvas = document.getElementById('canvas');
  // One console line per log line; errors as errors, so they stand out.
  Module.print = function(line) { console.log(line); };
  var stderrLines = [];
  Module.printErr = function(line) {
    stderrLines.push(line);
    if (line.indexOf('error: ') === 0 || line.indexOf('splitfire: ') === 0) console.error(line);
    else if (line.indexOf('warning: ') === 0) console.warn(line);
    else console.log(line);
  };

  // The flags: ?autoplay&levels=3&seed=5 is --autoplay --levels 3 --seed 5. The game's own
  // command-line code checks them.
  function flagsFromQuery(search) {
    var args = [];
    new URLSearchParams(search).forEach(function(value, name) {
      args.push('--' + name);
      if (value !== '') args.push(value);
    });
    return args;
  }

  Module.splitfireStorage = {
    // The data folder's files into the browser's storage; entries of files that are gone go.
    store: function(dir) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      var present = {};
      names.forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        try {
          if (!FS.isFile(FS.stat(path).mode)) return;
          localStorage.setItem(KEY + name, FS.readFile(path, {encoding: 'utf8'}));
          present[KEY + name] = true;
        } catch (e) {
          console.error('error: cannot keep ' + name + ' in the browser\'s storage (' + e + ')');
        }
      });
      for (var i = localStorage.length - 1; i >= 0; i--) {
        var key = localStorage.key(i);
        if (key && key.indexOf(KEY) === 0 && !present[key]) localStorage.removeItem(key);
      }
    },
    // The browser's storage back into the data folder, before the game reads it.
    restore: function(dir) {
      FS.mkdirTree(dir);
      for (var i = 0; i < localStorage.length; i++) {
        var key = localStorage.key(i);
        if (key && key.indexOf(KEY) === 0 && key.length > KEY.length)
          FS.writeFile(dir + '/' + key.substring(KEY.length), localStorage.getItem(key));
      }
    },
  };

  // Leaving the page (closed, reloaded, navigated away, put in the back cache) is the phone's
  // quit: the game pauses and saves at once. Coming back from the back cache resumes it.
  window.addEventListener('pagehide', function() {
    if (page.running && Module._splitfire_page_event) Module._splitfire_page_event(1);
  });
  window.addEventListener('pageshow', function(e) {
    if (e.persisted && page.running && document.visibilityState === 'visible')
      Module._splitfire_page_event(0);
  });

  Module.splitfireRunning = function() {
    page.running = true;
    if (page.onRunning) page.onRunning();
  };
  Module.splitfireFirstFrame = function() {
    if (page.firstFrameMs === undefined) page.firstFrameMs = performance.now();
  };
  Module.splitfireEnded = function() {
    page.ended = true;
    if (page.onEnded) page.onEnded();
  };

  // Before the C library reads the environment, which happens as the runtime starts.
  Module.preRun = (Module.preRun || []).concat([function() { ENV.SPLITFIRE_DATA_DIR = DATA_DIR; }]);

  function start() {
    try {
      Module.splitfireStorage.restore(DATA_DIR);
    } catch (e) {
      console.error('error: cannot read the browser\'s storage (' + e + '); starting without it');
    }
    stderrLines = [];
    Module.callMain(flagsFromQuery(location.search));
    if (!page.running) {
      // main returned without starting the game: a bad flag, or --help. Its line goes on the page.
      var shown = stderrLines.filter(function(l) {
        return l.indexOf('info: ') !== 0 && l.indexOf('warning: ') !== 0;
      });
      if (page.showMessage) page.showMessage(shown.length ? shown[shown.length - 1] : 'The game did not start.');
    }
  }

  // One tab at a time has the profile: a second one would save an older copy over the first's
  // progress. The second waits, says so, and starts once the first is gone (closed or left),
  // with the first one's last save.
  Module.onRuntimeInitialized = function() {
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request('splitfire-profile', {ifAvailable: true}, function(lock) {
      if (lock) {
        start();
        return new Promise(function() {});  // held for the page's life
      }
      if (page.showMessage)
        page.showMessage('Splitfire is already open in another tab. It starts here when that tab is closed.');
      console.log('info: the game is open in another tab; waiting for it to close');
      return navigator.locks.request('splitfire-profile', function() {
        if (page.hideMessage) page.hideMessage();
        start();
        return new Promise(function() {});
      });
    });
  };
})();
