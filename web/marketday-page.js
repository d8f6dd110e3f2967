// SPDX-License-Identifier: MIT
// The page around the game: starts the module, shows the loading bar, takes the screen full and
// turns it the way the scene wants where the browser allows (after a tap, as browsers require),
// shows a "turn your tablet" picture on a touch screen held the wrong way where it cannot, keeps
// the game for offline play (sw.js) and lets tests read the game's state: marketDay.dump().
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var loadingFill = document.getElementById('loading-fill');
  var turn = document.getElementById('turn');
  var touchScreen = window.matchMedia('(pointer: coarse)').matches;

  // What the game last asked for.
  var wanted = { orientation: 'landscape', anyOrientation: false, fullScreen: false };
  var locked = false;

  function showLoading(fraction) {
    loadingFill.style.width = Math.round(4 + 96 * Math.min(1, Math.max(0, fraction))) + '%';
  }

  function portraitNow() { return window.innerHeight > window.innerWidth; }

  // The picture only shows where turning is the player's to do: a touch screen the page could not lock.
  function updateTurnPicture() {
    var wrongWay = !wanted.anyOrientation && (wanted.orientation === 'portrait') !== portraitNow();
    turn.hidden = !(touchScreen && wrongWay && !locked);
    turn.classList.toggle('to-portrait', wanted.orientation === 'portrait');
  }

  function lockOrientation() {
    var orientation = screen.orientation;
    if (!orientation || !orientation.lock || !document.fullscreenElement) { locked = false; updateTurnPicture(); return; }
    var kind = wanted.anyOrientation ? 'any' : wanted.orientation;
    orientation.lock(kind).then(function () { locked = true; updateTurnPicture(); },
                                function () { locked = false; updateTurnPicture(); });
  }

  function enterFullScreen() {
    var root = document.documentElement;
    if (!wanted.fullScreen || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(lockOrientation, function () {});
  }

  // Browsers grant full screen and the orientation lock only inside a tap's (or key's) own handler.
  function onGesture() {
    enterFullScreen();
    if (document.fullscreenElement && !locked) lockOrientation();
  }
  document.addEventListener('pointerup', onGesture, true);
  document.addEventListener('keyup', onGesture, true);

  document.addEventListener('fullscreenchange', function () {
    if (!document.fullscreenElement) {
      locked = false;
      // Left with the browser's own control: no asking again until the game does.
      wanted.fullScreen = false;
    }
    updateTurnPicture();
  });
  window.addEventListener('resize', updateTurnPicture);
  // No long-press menu, and no page zoom from a pinch or a double tap (iOS ignores user-scalable).
  ['contextmenu', 'gesturestart', 'dblclick'].forEach(function (name) {
    document.addEventListener(name, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  var page = {
    wantOrientation: function (kind, any) {
      wanted.orientation = kind;
      wanted.anyOrientation = any;
      if (document.fullscreenElement) lockOrientation();
      updateTurnPicture();
    },
    wantFullScreen: function (full) {
      wanted.fullScreen = full;
      if (!full && document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
    },
    gameEnded: function () {
      document.getElementById('ended').hidden = false;
    },
  };
  document.getElementById('again').addEventListener('click', function () { window.location.reload(); });

  // The game's log: its errors and warnings keep their weight in the console.
  function logLine(text) {
    if (text.startsWith('error: ')) console.error(text);
    else if (text.startsWith('warning: ')) console.warn(text);
    else console.log(text);
  }

  window.Module = {
    canvas: canvas,
    marketDayPage: page,
    arguments: ['--assets', '/marketday/assets'],
    print: logLine,
    printErr: logLine,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) showLoading(Number(m[1]) / Number(m[2]));
    },
    postRun: [function () {
      showLoading(1);
      loading.hidden = true;
      canvas.focus();
      updateTurnPicture();
    }],
    onAbort: function () {
      loading.hidden = true;
      document.getElementById('failed').hidden = false;
    },
  };

  // For tests and tools, once Module.calledRun: the game's state as the desktop's --dump writes
  // it, and the active scene's name alone.
  function dumpText() { return window.Module.UTF8ToString(window.Module._md_state_dump()); }
  window.marketDay = {
    dump: function () { return JSON.parse(dumpText()); },
    // The same as JSON text, taken just after the game's next frame: a tool that reads the state
    // while the game plays then uses the time the frame leaves free instead of making the next
    // frame late (the game's frame comes first among the animation frame's callbacks).
    dumpAfterFrame: function () {
      return new Promise(function (resolve) { requestAnimationFrame(function () { resolve(dumpText()); }); });
    },
    scene: function () { return window.Module.UTF8ToString(window.Module._md_scene_name()); },
  };

  if (typeof WebAssembly !== 'object') {
    loading.hidden = true;
    document.getElementById('failed').hidden = false;
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.warn('marketday: offline play is not available: ' + err);
      });
    });
  }
})();
