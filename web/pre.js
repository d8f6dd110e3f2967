// SPDX-License-Identifier: MIT
// Part of the game's module (--pre-js): the preference folder lives in the browser's own storage
// (IndexedDB), read in before the game starts and written back after every save, so the child's
// progress is still there after a reload and after the browser was closed.
(function () {
  var folder = '/home/web_user/.local/share/marketday';
  var writing = false, writeAgain = false;

  function keep() {
    if (writing) { writeAgain = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error('marketday: the preferences could not be kept in the browser\'s storage: ' + err);
      if (writeAgain) { writeAgain = false; keep(); }
    });
  }
  Module.marketDayKeepStorage = keep;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('marketday-storage');
    FS.syncfs(true, function (err) {
      // Without storage (a private window that refuses it) the game still plays; it forgets on leaving.
      if (err) console.error('marketday: the browser\'s storage could not be read: ' + err);
      removeRunDependency('marketday-storage');
    });
  });
})();
