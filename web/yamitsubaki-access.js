// The page for players who hear the game instead of seeing it: a layer over the canvas that a screen
// reader reads (each page's text given once to a polite live region, and the game's buttons mirrored as
// real buttons at their places, in the order of the game's focus ring), and the browser's speech
// synthesis for the game's own reading aloud. The layer takes no pointer input: taps reach the canvas
// as before, while a screen reader's press or focus on a mirrored button goes to the game's button.
"use strict";

(function () {
  const layer = document.getElementById("access");
  const pageText = document.getElementById("page-text");
  const textEntry = document.getElementById("text-entry");
  const buttons = [];
  let generation = 0;
  let following = false;  // the page is moving its focus after the game's: not a reader's own move

  // A new paragraph each page, so that a page with the same words as the last is said again.
  function announce(text) {
    const paragraph = document.createElement("p");
    paragraph.textContent = text;
    pageText.replaceChildren(paragraph);
  }

  // Each button stands for the game's control at `index` of the latest set.
  function makeButton() {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "mirrored";
    const index = () => Number(button.dataset.index);
    button.addEventListener("click", () => Module._yami_web_access_press(generation, index()));
    button.addEventListener("focus", () => {
      if (!following) Module._yami_web_access_focus(generation, index());
    });
    // Enter and Space on a mirrored button press it (the browser's click), not the game's keys as well.
    const own = (e) => {
      if (e.key === "Enter" || e.key === " ") e.stopPropagation();
    };
    button.addEventListener("keydown", own);
    button.addEventListener("keyup", own);
    layer.appendChild(button);
    return button;
  }

  function place(element, b) {
    element.style.left = b.x + "px";
    element.style.top = b.y + "px";
    element.style.width = b.width + "px";
    element.style.height = b.height + "px";
  }

  // The password field's own place, while the game shows one: the page's field lies over it.
  let field = -1;
  function placeField(list) {
    field = list.findIndex((b) => b.field);
    textEntry.classList.toggle("over-field", field >= 0);
    if (field >= 0) place(textEntry, list[field]);
    else textEntry.removeAttribute("style");
  }
  textEntry.addEventListener("focus", () => {
    if (field >= 0) Module._yami_web_access_field(generation, field);
  });

  function mirror(newGeneration, list) {
    generation = newGeneration;
    const shown = list.map((b, index) => ({ ...b, index })).filter((b) => !b.field);
    while (buttons.length < shown.length) buttons.push(makeButton());
    while (buttons.length > shown.length) buttons.pop().remove();
    shown.forEach((b, i) => {
      const button = buttons[i];
      button.dataset.index = b.index;
      if (button.textContent !== b.label) button.textContent = b.label;
      place(button, b);
    });
    placeField(list);
    // The game's focus ring moved (a key, the pad): the page's focus follows, unless the player is typing.
    const focused = shown.findIndex((b) => b.focused);
    if (focused >= 0 && document.activeElement !== buttons[focused] && document.activeElement !== textEntry) {
      following = true;
      buttons[focused].focus({ preventScroll: true });
      following = false;
    }
  }

  // --- reading aloud -------------------------------------------------------------------------------
  let utterance = null;

  function voiceFor(lang) {
    const voices = window.speechSynthesis.getVoices();
    const same = (v) => v.lang.replace("_", "-").toLowerCase();
    return voices.find((v) => same(v) === lang.toLowerCase()) ||
           voices.find((v) => same(v).startsWith(lang.slice(0, 2).toLowerCase())) || null;
  }

  function speak(text, lang) {
    if (!window.speechSynthesis || typeof SpeechSynthesisUtterance !== "function") return false;
    window.speechSynthesis.cancel();
    const spoken = new SpeechSynthesisUtterance(text);
    spoken.lang = lang;
    const voice = voiceFor(lang);
    if (voice) spoken.voice = voice;
    const over = () => {
      if (utterance === spoken) utterance = null;
    };
    spoken.addEventListener("end", over);
    spoken.addEventListener("error", over);
    utterance = spoken;
    window.speechSynthesis.speak(spoken);
    return true;
  }

  function stopSpeech() {
    utterance = null;
    if (window.speechSynthesis) window.speechSynthesis.cancel();
  }

  // A browser that never tells of the end stops being waited for once it says nothing is left.
  function speaking() {
    const synth = window.speechSynthesis;
    return utterance !== null && !!synth && (synth.speaking || synth.pending);
  }

  Object.assign(window.Module, {
    yamiAccessPage: announce,
    yamiAccessButtons: mirror,
    yamiSpeak: speak,
    yamiStopSpeech: stopSpeech,
    yamiSpeaking: speaking,
  });
})();
