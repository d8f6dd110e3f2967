// SPDX-License-Identifier: MIT
// SDL 2.26's audio code calls autoResumeAudioContext, which this Emscripten keeps out of the
// module unless something of its own uses it: browsers start an AudioContext suspended until the
// first click or key press, so resume it then.
if (typeof autoResumeAudioContext === 'undefined') {
  var autoResumeAudioContext = function (ctx) {
    if (!ctx || ctx.state !== 'suspended') return;
    var resume = function () {
      ctx.resume();
      ['click', 'keydown', 'touchend', 'mousedown'].forEach(function (name) {
        document.removeEventListener(name, resume, true);
      });
    };
    ['click', 'keydown', 'touchend', 'mousedown'].forEach(function (name) {
      document.addEventListener(name, resume, true);
    });
  };
}
