// Runs inside the game's module, before its main. In a browser the player's files (the saved game and
// the settings) live under /keep, an in-memory folder over an IndexedDB copy that is read back before
// the game starts and written after each save. Under Node (the headless runs) nothing is kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (ENVIRONMENT_IS_NODE) return;
  FS.mkdir('/keep');
  FS.mount(IDBFS, {}, '/keep');
  ENV.XDG_DATA_HOME = '/keep/data';
  ENV.XDG_CONFIG_HOME = '/keep/config';
  addRunDependency('keep');
  FS.syncfs(true, function (error) {
    if (error) console.warn('romp: could not read the saved game from the browser storage (' + error + ')');
    removeRunDependency('keep');
  });
});

// The frame loop started by main leaves main's stack frames in use (see FrameDriverWeb.cpp): before
// any event or frame calls into the game again, the stack continues below them.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (Module.rompKeepStackBelow) stackRestore(Module.rompKeepStackBelow);
});

(function () {
  // One copy at a time; a write that comes in during one starts another as soon as it ends, so the last
  // write is always copied. Each copy is a single IndexedDB transaction: all of it lands, or none.
  var copying = false;
  var again = false;
  var waiting = [];
  Module.rompFlushes = 0;
  Module.rompPersist = function (path) {
    if (ENVIRONMENT_IS_NODE) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        console.warn('romp: could not copy ' + path + ' to the browser storage (' + error + ')');
      } else {
        Module.rompFlushes += 1;
        console.log('romp: saved to the browser storage (' + path + ')');
      }
      if (again) {
        again = false;
        Module.rompPersist(path);
        return;
      }
      var done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(Module.rompFlushes); });
    });
  };
  // Resolves once no copy is running or due: the page (and its tests) can wait for the last save.
  Module.rompFlushed = function () {
    if (!copying) return Promise.resolve(Module.rompFlushes);
    return new Promise(function (resolve) { waiting.push(resolve); });
  };
})();
