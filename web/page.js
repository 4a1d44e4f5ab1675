// The page around the game: it fits the canvas, downloads the game with a progress bar,
// says plainly when the browser cannot run it, and offers what an installed app has
// (full screen, a screen that stays on during play, a hint to turn the phone upright).
"use strict";
(function () {
  var canvas = document.getElementById("canvas");
  var status = document.getElementById("status");
  var bar = document.getElementById("progress");
  var problem = document.getElementById("problem");
  var fullscreen = document.getElementById("fullscreen");
  var turnHint = document.getElementById("turn-hint");

  // Narrower than this, a landscape column is too small to play comfortably.
  var COMFORTABLE_COLUMN = 360;
  var GAME_FILES = ["tavimo.wasm", "tavimo.data"];
  // Their sizes unpacked, written in at build time (0 where unknown): a server that sends a
  // file compressed gives the browser no total it can report, only the bytes unpacked so far.
  var UNPACKED_BYTES = { "tavimo.wasm": Number("@TAVIMO_WASM_BYTES@") || 0, "tavimo.data": Number("@TAVIMO_DATA_BYTES@") || 0 };

  function blockBrowserGestures() {
    // Long presses, pinches and double taps belong to the game, not to the browser.
    var block = function (e) { e.preventDefault(); };
    ["contextmenu", "gesturestart", "gesturechange", "dblclick", "selectstart"].forEach(function (type) {
      document.addEventListener(type, block, { passive: false });
    });
    document.addEventListener("touchmove", block, { passive: false });
    document.addEventListener("touchend", function (e) {
      if (e.touches.length === 0 && e.cancelable && e.target === canvas) e.preventDefault();
    }, { passive: false });
  }

  // Whole CSS pixels for the canvas, so that its drawing buffer (size x pixel ratio) and
  // the game's screen agree to the pixel. Registered before the game's own resize handler,
  // which reads this size when the window resizes or the phone turns.
  function fit() {
    var height = window.innerHeight;
    var width = Math.min(window.innerWidth, Math.floor(height * 0.75));
    canvas.style.height = height + "px";
    canvas.style.width = width + "px";
    var margin = Math.floor((window.innerWidth - width) / 2);
    fullscreen.style.right = margin + "px";
    var landscape = window.innerWidth > window.innerHeight;
    turnHint.hidden = !(landscape && width < COMFORTABLE_COLUMN && margin >= 120);
    turnHint.style.width = margin + "px";
  }

  function showProblem(headline, advice) {
    status.hidden = true;
    bar.hidden = true;
    fullscreen.remove();  // nothing to see in full screen
    problem.querySelector("h1").textContent = headline;
    problem.querySelector("p").textContent = advice;
    problem.hidden = false;
  }

  function hasWebGl2() {
    try {
      var probe = document.createElement("canvas").getContext("webgl2");
      if (probe) {
        var lose = probe.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();  // the game makes its own; this one is only a question
      }
      return !!probe;
    } catch (e) {
      return false;
    }
  }

  function noWebGl2() {
    showProblem("This browser cannot show Tavimo: WebGL 2 is turned off or missing.",
                "Try turning on hardware acceleration (or WebGL) in the browser's settings, updating the browser, " +
                "or opening this page in another browser.");
    console.error("tavimo: no WebGL 2 in this browser; the game does not start");
  }

  // Each file's bytes so far against its Content-Length, or its unpacked size when it comes
  // compressed; a file whose size is not known moves the bar only when it is done.
  function download(name, onProgress) {
    return new Promise(function (resolve, reject) {
      var request = new XMLHttpRequest();
      request.open("GET", name);
      request.responseType = "arraybuffer";
      request.onprogress = function (e) { onProgress(e.loaded, e.lengthComputable ? e.total : UNPACKED_BYTES[name]); };
      request.onload = function () {
        if (request.status === 200 || (request.status === 0 && request.response)) {
          onProgress(request.response.byteLength, request.response.byteLength, true);
          resolve(request.response);
        } else {
          reject(new Error(name + ": HTTP " + request.status));
        }
      };
      request.onerror = function () { reject(new Error(name + ": the network request failed")); };
      request.send();
    });
  }

  function downloadGame() {
    var loaded = GAME_FILES.map(function () { return 0; });
    var totals = GAME_FILES.map(function () { return 0; });
    var show = function () {
      var total = totals.reduce(function (a, b) { return a + b; }, 0);
      var got = loaded.reduce(function (a, b) { return a + b; }, 0);
      var known = totals.every(function (t) { return t > 0; });
      if (known) bar.value = Math.min(1, got / total);
      else bar.removeAttribute("value");  // indeterminate until every size is known
    };
    return Promise.all(GAME_FILES.map(function (name, i) {
      return download(name, function (got, total) {
        loaded[i] = total ? Math.min(got, total) : got;
        if (total) totals[i] = total;
        show();
      });
    }));
  }

  var lastError = "";
  function startGame(files) {
    var wasm = files[0];
    var data = files[1];
    window.Module = {
      canvas: canvas,
      wasmBinary: wasm,
      // The content package was downloaded above; the loader takes it from here.
      getPreloadedPackage: function (name) {
        var package_ = data;
        data = null;  // handed over once, not kept twice in memory
        return name === "tavimo.data" ? package_ : null;
      },
      print: function (text) {
        console.log(text);
        followGameState(text);
      },
      printErr: function (text) {
        console.warn(text);
        lastError = text;
      },
      setStatus: function (text) {
        if (text) return;
        status.hidden = true;
        bar.hidden = true;
      },
      onAbort: function (what) {
        showProblem("The game could not start.", "Reloading the page may help.");
        console.error("tavimo: aborted: " + what);
      },
      // Called by the game when it cannot open its canvas or its content; the reason is
      // the last thing it wrote to the console.
      onStartFailed: function () {
        if (/WebGL/i.test(lastError)) noWebGl2();
        else showProblem("The game could not start.", lastError.replace(/^tavimo: /, ""));
      }
    };
    var script = document.createElement("script");
    script.src = "tavimo.js";
    script.onerror = function () { showProblem("The game could not be downloaded.", "Check the connection and reload the page."); };
    document.body.appendChild(script);
  }

  // The screen stays on while a level is played, and only then.
  var wakeLock = null;
  var playing = false;
  var gameState = "";
  var inGameState = "";
  function followGameState(text) {
    if (text.charAt(0) !== "{" || text.indexOf("game_state\"") < 0) return;
    var event;
    try { event = JSON.parse(text); } catch (e) { return; }
    if (event.ev === "game_state") gameState = event.state;
    else if (event.ev === "in_game_state") inGameState = event.state;
    else return;
    // Between two levels the game stays in play; only the level's own state says it ended.
    playing = gameState === "InGame" && inGameState === "InGame";
    holdScreenOn();
  }

  function holdScreenOn() {
    if (!("wakeLock" in navigator)) return;
    if (playing && !wakeLock && document.visibilityState === "visible") {
      wakeLock = "asking";
      navigator.wakeLock.request("screen").then(function (lock) {
        wakeLock = lock;
        console.log("tavimo: screen kept on");
        lock.addEventListener("release", function () { if (wakeLock === lock) wakeLock = null; });
        if (!playing) holdScreenOn();
      }, function (e) {
        wakeLock = null;
        console.log("tavimo: the screen may dim (" + e.name + ")");
      });
    } else if (!playing && wakeLock && wakeLock !== "asking") {
      var lock = wakeLock;
      wakeLock = null;
      lock.release().then(function () { console.log("tavimo: screen may dim again"); });
    }
  }

  function offerFullscreen() {
    var shown = function () {
      fullscreen.hidden = !document.fullscreenEnabled || !!document.fullscreenElement ||
                          window.matchMedia("(display-mode: fullscreen)").matches;
    };
    fullscreen.addEventListener("click", function () {
      document.documentElement.requestFullscreen({ navigationUI: "hide" }).catch(function (e) {
        console.warn("tavimo: full screen refused: " + e.message);
      });
    });
    document.addEventListener("fullscreenchange", shown);
    shown();
  }

  // Offline play after the first visit, where the browser allows service workers
  // (https, or http on localhost).
  function keepOfflineCopy() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("tavimo: no offline copy: " + e);
      });
    });
  }

  blockBrowserGestures();
  window.addEventListener("resize", fit);
  fit();
  offerFullscreen();
  document.addEventListener("visibilitychange", holdScreenOn);
  keepOfflineCopy();
  if (!hasWebGl2()) {
    noWebGl2();
    return;
  }
  downloadGame().then(startGame, function (e) {
    showProblem("The game could not be downloaded.", "Check the connection and reload the page. (" + e.message + ")");
  });
})();
