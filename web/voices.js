// SPDX-License-Identifier: MIT
// Part of the game's module (--pre-js): the voices of the languages other than English. The site
// carries espeak-ng's data in voices/, where index.json names the files every voice shares and
// each voice's own. A voice's files are fetched the first time its language is chosen, so an
// English-speaking child never loads them, written where the game reads them, and handed to the
// service worker to keep for offline play.
(function () {
  var folderOnSite = 'voices/';
  var index = null;          // the promise of index.json
  var written = {};          // voice or shared file -> true once in the file system
  var fetching = {};         // voice -> true while its files are on their way

  function fetchOk(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ' answered ' + response.status);
      return response;
    });
  }

  function readIndex() {
    if (!index) index = fetchOk(folderOnSite + 'index.json').then(function (r) { return r.json(); });
    return index;
  }

  function write(folder, file, bytes) {
    var path = folder + '/' + file;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(bytes));
    written[file] = true;
  }

  // A page the service worker did not yet control on its first visit fetched past it: the worker
  // is asked to keep the files itself.
  function keepOffline(urls) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.ready.then(function (registration) {
      if (registration.active) registration.active.postMessage({ keep: urls });
    });
  }

  Module.marketDayVoices = {
    has: function (voice) { return written[voice] === true; },
    fetch: function (voice, folder) {
      if (written[voice] || fetching[voice]) return;
      fetching[voice] = true;
      var started = performance.now();
      readIndex().then(function (list) {
        var own = list.voices[voice];
        if (!own) throw new Error('the site carries no voice "' + voice + '"');
        var files = list.shared.filter(function (f) { return !written[f]; }).concat(own);
        return Promise.all(files.map(function (file) {
          return fetchOk(folderOnSite + file).then(function (r) { return r.arrayBuffer(); })
            .then(function (bytes) { return { file: file, bytes: bytes }; });
        }));
      }).then(function (got) {
        got.forEach(function (g) { write(folder, g.file, g.bytes); });
        written[voice] = true;
        delete fetching[voice];
        var size = got.reduce(function (sum, g) { return sum + g.bytes.byteLength; }, 0);
        console.log('voice: "' + voice + '" arrived (' + got.length + ' files, ' + size + ' bytes) in ' +
                    Math.round(performance.now() - started) + ' ms');
        keepOffline(got.map(function (g) { return folderOnSite + g.file; }));
        Module.ccall('md_voice_arrived', null, ['string'], [voice]);
      }, function (err) {
        delete fetching[voice];
        index = null;
        console.warn('marketday: the voice "' + voice + '" could not be fetched, so its words are shown, not spoken: ' + err);
      });
    },
  };
})();
