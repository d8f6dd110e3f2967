// SPDX-License-Identifier: MIT
// The page's own words (the loading title, the "turn your tablet" picture, the end and the
// failure) in the browser's language, from the game's catalogues (page-texts.js, which
// scripts/update-catalogues makes from them). The browser's languages are matched to the
// catalogues as the game matches them: the same language, the closest region and script first.
'use strict';

(function () {
  var table = window.marketDayPageTexts || {};

  // "pt-BR", "sr-Latn-RS" and the catalogues' "pt_BR", "sr@latin" alike.
  function read(tag) {
    var found = { language: '', region: '', script: '' };
    var at = tag.indexOf('@');
    if (at >= 0) {
      if (tag.slice(at + 1).toLowerCase() === 'latin') found.script = 'latn';
      tag = tag.slice(0, at);
    }
    var parts = tag.split(/[-_]/);
    if (!/^[a-z]{2,3}$/i.test(parts[0])) return found;
    found.language = parts[0].toLowerCase();
    parts.slice(1).forEach(function (part) {
      if (/^[a-z]{4}$/i.test(part)) found.script = part.toLowerCase();
      else if (part.length === 2 || part.length === 3) found.region = part.toLowerCase();
    });
    return found;
  }

  function choose(wishes, have) {
    for (var i = 0; i < wishes.length; i++) {
      var wish = read(wishes[i]);
      if (!wish.language) continue;
      var best = null, bestScore = -1;
      have.forEach(function (code) {
        var h = read(code);
        if (h.language !== wish.language) return;
        var score = (h.region === wish.region ? 2 : 0) + (h.script === wish.script ? 1 : 0);
        if (score > bestScore) { best = code; bestScore = score; }
      });
      if (best) return best;
    }
    return 'en';
  }

  var wishes = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
  var code = choose(Array.prototype.slice.call(wishes), ['en'].concat(Object.keys(table)));
  var words = table[code] || {};
  document.documentElement.lang = code.replace('_', '-').replace('@latin', '-Latn');
  Array.prototype.forEach.call(document.querySelectorAll('[data-tr]'), function (element) {
    var english = element.textContent.trim();
    if (words[english]) element.textContent = words[english];
  });
  var canvas = document.getElementById('canvas');
  if (canvas) canvas.setAttribute('aria-label', document.title);
})();
