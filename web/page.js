// The page around the game: the loading bar, the cards (no WebGL, open elsewhere, turn
// your phone, the game's message boxes), full screen, the motion sensor's permission,
// and the save folder kept in IndexedDB. The game calls window.knotworkPage.
"use strict";
(function () {
  var query = new URLSearchParams(window.location.search);
  var lang = query.get("lang") || ((navigator.language || "en").toLowerCase().indexOf("zh") === 0 ? "zh" : "en");
  if (lang !== "zh") lang = "en";
  document.documentElement.lang = lang === "zh" ? "zh-CN" : "en";
  document.querySelectorAll("[data-en]").forEach(function (el) {
    el.textContent = el.getAttribute(lang === "zh" ? "data-zh" : "data-en");
  });
  var touch = "ontouchstart" in window || navigator.maxTouchPoints > 0;
  if (touch) document.documentElement.classList.add("touch");

  function $(id) { return document.getElementById(id); }
  function show(id, on) { $(id).classList.toggle("hidden", !on); }
  var notices = {
    noWebGl: {
      en: "This browser cannot draw the game: it has no WebGL. Try another browser, or turn on hardware acceleration.",
      zh: "这个浏览器不支持 WebGL，无法显示游戏。请换一个浏览器，或打开硬件加速。",
    },
    elsewhere: {
      en: "The game is open in another tab or window. Play there, or close it and reload this page.",
      zh: "游戏已在另一个标签页或窗口中打开。请在那里继续，或关闭它后重新加载本页。",
    },
  };
  // A card in place of the game.
  function notice(which) {
    show("loading", false);
    $("notice-text").textContent = notices[which][lang];
    $("notice").dataset.why = which;
    show("notice", true);
  }

  // Full screen where the browser has it; landscape held while in it, where allowed.
  var root = document.documentElement;
  var canFull = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  show("full-screen", canFull);
  function toggleFullScreen() {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var asked = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    if (asked && asked.then)
      asked.then(function () {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function () {});
      }).catch(function () {});
  }
  $("full-screen").addEventListener("click", function (e) { e.stopPropagation(); toggleFullScreen(); });

  // Browsers that ask before a page may read the motion sensor (iOS) ask on the first tap.
  var asked = false;
  function askMotion() {
    if (asked) return;
    asked = true;
    if (typeof DeviceMotionEvent !== "undefined" && typeof DeviceMotionEvent.requestPermission === "function")
      DeviceMotionEvent.requestPermission().then(function (state) {
        console.log("motion: the sensor is " + state);
      }).catch(function () {});
  }
  window.addEventListener("touchend", askMotion, true);
  window.addEventListener("click", askMotion, true);

  // The game's message boxes: one card at a time, newest on top; the game goes on.
  var messages = [];
  function showTop() {
    var top = messages[messages.length - 1];
    show("message", !!top);
    if (!top) return;
    $("message-title").textContent = top.title;
    $("message-text").textContent = top.text;
    $("message-ok").textContent = top.ok;
  }
  function closeMessage() {
    if (!messages.length) return false;
    messages.pop();
    showTop();
    return true;
  }
  $("message-ok").addEventListener("click", function (e) { e.stopPropagation(); closeMessage(); });

  // The save folder to IndexedDB: one write at a time, a later save after it.
  var storing = false, again = false;
  function storeSaves() {
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.log("saves: the browser did not keep the save: " + err);
      if (again) { again = false; storeSaves(); }
    });
  }

  // The game's sound: its mixer pulled by an audio worklet (a script processor where the
  // page has no worklets: an address other than localhost without https).
  var sound = null;
  var RATE = 44100, CHUNK = 2048;
  function pullSound(frames) {
    window.knotworkPage.soundFrames += frames;
    var ptr = Module._knotwork_sound_pull(frames);
    var pcm = HEAP16.subarray(ptr >> 1, (ptr >> 1) + frames * 2);
    var out = new Float32Array(frames * 2);
    for (var i = 0; i < out.length; i++) out[i] = pcm[i] / 32768;
    return out;
  }
  function startSound() {
    if (sound || !(window.AudioContext || window.webkitAudioContext)) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    try {
      sound = new Context({ sampleRate: RATE, latencyHint: "interactive" });
    } catch (e) {
      console.log("sound: no audio output: " + e);
      return;
    }
    if (sound.audioWorklet && window.AudioWorkletNode) {
      sound.audioWorklet.addModule("audio.js").then(function () {
        var node = new AudioWorkletNode(sound, "knotwork-sound",
          { outputChannelCount: [2], processorOptions: { chunk: CHUNK, low: 2 * CHUNK } });
        node.port.onmessage = function (e) {
          var out = pullSound(e.data);
          node.port.postMessage(out, [out.buffer]);
        };
        node.connect(sound.destination);
        console.log("sound: Web Audio at " + sound.sampleRate + " Hz");
      }).catch(function (e) { console.log("sound: no audio worklet: " + e); });
    } else {
      var node = sound.createScriptProcessor(CHUNK, 0, 2);
      node.onaudioprocess = function (e) {
        var out = pullSound(CHUNK), l = e.outputBuffer.getChannelData(0), r = e.outputBuffer.getChannelData(1);
        for (var i = 0; i < CHUNK; i++) { l[i] = out[2 * i]; r[i] = out[2 * i + 1]; }
      };
      node.connect(sound.destination);
      console.log("sound: Web Audio at " + sound.sampleRate + " Hz (script processor)");
    }
    if (sound.state === "suspended") sound.resume().catch(function () {});
  }
  // Some browsers start a context suspended even after a tap: the next one resumes it.
  function resumeSound() {
    if (sound && sound.state === "suspended" && !document.hidden) sound.resume().catch(function () {});
  }
  ["touchend", "mousedown", "keydown"].forEach(function (type) { window.addEventListener(type, resumeSound, true); });
  document.addEventListener("visibilitychange", function () {
    if (!sound) return;
    if (document.hidden) sound.suspend().catch(function () {});
    else sound.resume().catch(function () {});
  });

  // The motion sensor: readings without gravity (or with none at all) are not the game's.
  window.addEventListener("devicemotion", function (e) {
    var g = e.accelerationIncludingGravity;
    if (!g || g.x == null || g.y == null || g.z == null || !Module._knotwork_device_motion) return;
    Module._knotwork_device_motion(g.x, g.y, g.z);
  });

  window.knotworkPage = {
    startSound: startSound,
    soundFrames: 0,  // frames of the game's sound played so far
    toggleFullScreen: toggleFullScreen,
    showMessage: function (title, text, ok) { messages.push({ title: title, text: text, ok: ok }); showTop(); },
    closeMessage: closeMessage,
    storeSaves: storeSaves,
    cannotRun: function () { notice("noWebGl"); },
    firstFrame: function () {
      window.knotworkFirstFrameAt = performance.now();
      show("loading", false);
    },
  };

  var bar = $("bar-fill");
  window.Module = {
    canvas: $("canvas"),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) bar.style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + "%";
    },
    locateFile: function (path) { return path; },
    preRun: [function () {
      // The player's saves: read back before the game starts.
      FS.mkdir("/save");
      FS.mount(IDBFS, {}, "/save");
      addRunDependency("knotwork-saves");
      FS.syncfs(true, function (err) {
        if (err) console.log("saves: none could be read from the browser: " + err);
        removeRunDependency("knotwork-saves");
      });
    }],
  };

  function hasWebGl() {
    try {
      var c = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }
  function loadGame() {
    var script = document.createElement("script");
    script.src = "index.js";
    script.async = true;
    document.body.appendChild(script);
  }

  if (!hasWebGl()) {
    notice("noWebGl");
    return;
  }
  // One copy of the game at a time in this browser: a second tab says where it is,
  // and starts once the other lets go. A reload lands here too, often before the
  // page it replaces has given the lock back: then the game starts a moment later.
  if (navigator.locks && navigator.locks.request) {
    var play = function () {
      if ($("notice").dataset.why === "elsewhere") {
        show("notice", false);
        show("loading", true);
      }
      loadGame();
      return new Promise(function () {});  // held while the page is open
    };
    navigator.locks.request("knotwork-game", { ifAvailable: true }, function (lock) {
      if (lock) return play();
      notice("elsewhere");
      navigator.locks.request("knotwork-game", play);
    });
  } else {
    loadGame();
  }
})();
