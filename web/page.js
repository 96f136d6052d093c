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

  window.knotworkPage = {
    toggleFullScreen: toggleFullScreen,
    showMessage: function (title, text, ok) { messages.push({ title: title, text: text, ok: ok }); showTop(); },
    closeMessage: closeMessage,
    storeSaves: storeSaves,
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
    show("loading", false);
    show("no-webgl", true);
    return;
  }
  // One copy of the game at a time in this browser: a second tab says where it is.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("knotwork-game", { ifAvailable: true }, function (lock) {
      if (!lock) {
        show("loading", false);
        show("elsewhere", true);
        return;
      }
      loadGame();
      return new Promise(function () {});  // held while the page is open
    });
  } else {
    loadGame();
  }
})();
