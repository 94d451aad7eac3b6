// The page around curve-viewer's picture: the canvas whose pixels the program
// draws in software, the keys and taps that reach it, the animation frames
// that repaint it, the name a screen reader gives it, and what the page says,
// in the reader's language, below the picture, when it cannot draw at all or
// the program has ended.
mergeInto(LibraryManager.library, {
  $page__deps: ['$readersCatalogue'],
  $page: {
    canvas: null,
    // The canvas's 2D context, which takes each frame's pixels whole, and
    // the image data over the program's pixels, kept from frame to frame
    // while they stay where they are, so as to leave nothing to collect.
    context: null,
    image: null,
    frameRequested: false,
    ended: false,
    // The window's size in window pixels, and the pointer's last place in them.
    width: 0,
    height: 0,
    pointerX: 0,
    pointerY: 0,
    // Removes every listener the page added, when the program ends.
    listeners: null,
    // The program's callbacks for a frame and for a key.
    frameCallback: 0,
    keyCallback: 0,
    // The page's words in the reader's language, by their English, which
    // needs no catalogue.
    words: {},
    // Languages written from right to left.
    rightToLeft: ['ar', 'fa', 'he', 'ur'],
    // A tap types a space; a touch that moves further, in CSS pixels, is no tap.
    tapKey: 32,
    tapReach: 10,

    // Reads a NUL-terminated string of 8-bit characters from the program's memory.
    string: function(address) {
      var text = '';
      for (var code = HEAPU8[address]; code !== 0; code = HEAPU8[++address]) {
        text += String.fromCharCode(code);
      }
      return text;
    },

    // Takes the words of the reader's language from the page's catalogues,
    // and marks where they stand with its tag and direction.
    useReadersLanguage: function() {
      var catalogues = JSON.parse(document.getElementById('translations').textContent);
      var asked = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
      var name = readersCatalogue(Object.keys(catalogues), asked);
      var tag = name ? name.replace('_', '-') : 'en';
      page.words = name ? catalogues[name] : {};
      ['message', 'how-to'].forEach(function(id) {
        var element = document.getElementById(id);
        element.lang = tag;
        element.dir = page.rightToLeft.indexOf(tag.split('-')[0]) >= 0 ? 'rtl' : 'ltr';
      });
    },

    // The words in the reader's language.
    translated: function(english) {
      return page.words[english] || english;
    },

    // Shows the words over the picture, where a screen reader reads them out too.
    say: function(words) {
      var message = document.getElementById('message');
      message.textContent = words;
      message.hidden = false;
    },

    // Gives the canvas as many pixels as the screen shows it with; repaints
    // when that changes. Once the program has ended it keeps its last
    // picture, which resizing would clear.
    fit: function(width, height) {
      var canvas = page.canvas;
      if (!page.ended && (canvas.width !== width || canvas.height !== height)) {
        canvas.width = width;
        canvas.height = height;
        page.requestFrame();
      }
    },

    // Fits the canvas to its size on the page, at the screen's density.
    fitToLayout: function() {
      var box = page.canvas.getBoundingClientRect();
      page.fit(Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio));
    },

    // Asks for one animation frame, in which the program repaints.
    requestFrame: function() {
      if (page.frameRequested || page.ended || !page.context) {
        return;
      }
      page.frameRequested = true;
      requestAnimationFrame(function() {
        page.frameRequested = false;
        if (!page.ended) {
          page.call(function() {
            {{{ makeDynCall('vii', 'page.frameCallback') }}}(page.canvas.width, page.canvas.height);
          });
        }
      });
    },

    // Runs a callback of the program's; when the program ends in it, says so
    // and stops answering.
    call: function(callback) {
      try {
        callback();
      } catch (error) {
        if (error === 'unwind') {
          return;
        }
        if (!error || error.name !== 'ExitStatus') {
          throw error;
        }
        page.ended = true;
        page.listeners.abort();
        page.canvas.classList.add('ended');
        // Translators: %d is the program's exit status, a number.
        page.say(page.translated('curve-viewer ended with exit status %d. Reload the page to start it again.')
          .replace('%d', error.status));
      }
    },

    // Hands a key to the program, with the pointer's place in the window.
    pressKey: function(code) {
      page.call(function() {
        {{{ makeDynCall('viii', 'page.keyCallback') }}}(code, page.pointerX, page.pointerY);
      });
    },

    // The keys GLUT reports that type no printable character.
    namedKeys: { Enter: 13, Tab: 9, Backspace: 8, Escape: 27, Delete: 127 },

    // Whether the key is the program's: Escape and the keys that type a
    // character, unless pressed with Ctrl, Command or Alt. AltGr, which types
    // characters, is not Alt. Every other key is the browser's: F5 reloads,
    // F11 goes full screen, Alt+Left goes back.
    isTheProgramsKey: function(event) {
      var shortcut = (event.ctrlKey || event.metaKey || event.altKey) && !event.getModifierState('AltGraph');
      return !event.isComposing && !shortcut && (event.key in page.namedKeys || Array.from(event.key).length === 1);
    },

    // The 8-bit character a key types, as GLUT reports it; -1 for one beyond
    // Latin-1, which GLUT reports to neither of its keyboard callbacks.
    character: function(event) {
      if (event.key in page.namedKeys) {
        return page.namedKeys[event.key];
      }
      var code = event.key.codePointAt(0);
      return code > 0 && code < 256 ? code : -1;
    },

    // Listens for keys, taps, the pointer, the canvas's pixels and its size,
    // until the program ends.
    listen: function() {
      var canvas = page.canvas;
      var options = { signal: page.listeners.signal };
      // The program's keys do only what the program does with them: space
      // does not scroll, Backspace does not go back, Tab shows the next curve.
      document.addEventListener('keydown', function(event) {
        if (!page.isTheProgramsKey(event)) {
          return;
        }
        event.preventDefault();
        var code = page.character(event);
        if (code >= 0) {
          page.pressKey(code);
        }
      }, options);
      canvas.addEventListener('pointermove', function(event) {
        page.pointerX = Math.floor(event.offsetX * page.width / canvas.clientWidth);
        page.pointerY = Math.floor(event.offsetY * page.height / canvas.clientHeight);
      }, options);
      // A tap is a key press; a touch that moves, scrolls or zooms is not. A
      // tap taken also takes the mouse click the browser would make of it.
      var tap = null;
      canvas.addEventListener('touchstart', function(event) {
        var touch = event.touches[0];
        tap = event.touches.length === 1 ? { x: touch.clientX, y: touch.clientY } : null;
      }, { signal: page.listeners.signal, passive: true });
      canvas.addEventListener('touchmove', function(event) {
        var touch = event.touches[0];
        if (tap && Math.hypot(touch.clientX - tap.x, touch.clientY - tap.y) > page.tapReach) {
          tap = null;
        }
      }, { signal: page.listeners.signal, passive: true });
      canvas.addEventListener('touchend', function(event) {
        if (tap && event.touches.length === 0) {
          event.preventDefault();
          page.pressKey(page.tapKey);
        }
        tap = null;
      }, options);
      // A browser that lost the canvas's pixels with its GPU gives it back blank.
      canvas.addEventListener('contextrestored', page.requestFrame, options);
      try {
        new ResizeObserver(function(entries) {
          var exact = entries[0].devicePixelContentBoxSize;
          if (exact) {
            page.fit(exact[0].inlineSize, exact[0].blockSize);
          } else {
            page.fitToLayout();
          }
        }).observe(canvas, { box: 'device-pixel-content-box' });
      } catch (unsupported) {
        new ResizeObserver(page.fitToLayout).observe(canvas);
      }
      // A browser without device pixel boxes learns of a new density here.
      var watchDensity = function() {
        matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function() {
          page.fitToLayout();
          watchDensity();
        }, { signal: page.listeners.signal, once: true });
      };
      watchDensity();
    }
  },

  pageOpen__deps: ['$page', '$getWasmTableEntry'],
  pageOpen: function(title, width, height, frame, key) {
    document.title = page.string(title);
    page.width = width;
    page.height = height;
    page.canvas = document.getElementById('picture');
    // The picture takes the window's size in CSS pixels, kept in proportion on a narrower screen.
    page.canvas.parentElement.style.setProperty('--window-width', width + 'px');
    page.canvas.parentElement.style.setProperty('--window-aspect', width + ' / ' + height);
    page.frameCallback = frame;
    page.keyCallback = key;
    page.listeners = new AbortController();
    page.useReadersLanguage();
    page.context = page.canvas.getContext('2d', { alpha: false });
    if (!page.context) {
      page.say(page.translated('curve-viewer cannot draw its curves in this browser, which gives the page no canvas ' +
        'to draw on.'));
      return;
    }
    document.getElementById('how-to').textContent =
      page.translated('Press any key or tap the picture for the next curve. Escape ends the program.');
    page.fitToLayout();
    page.listen();
    // A page of its own takes the keys at once; in a frame the picture waits
    // for a click or a tap, so as not to take the focus from the page around it.
    if (window.top === window) {
      page.canvas.focus();
    }
  },

  pageRequestFrame__deps: ['$page'],
  pageRequestFrame: function() {
    page.requestFrame();
  },

  pagePutPixels__deps: ['$page'],
  pagePutPixels: function(rgba, width, height) {
    // A canvas laid out at no size, in a hidden frame say, holds no pixels.
    if (width === 0 || height === 0) {
      return;
    }
    var image = page.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba || image.width !== width ||
        image.height !== height) {
      image = page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    }
    page.context.putImageData(image, 0, 0);
  },

  pageSetLabel__deps: ['$page'],
  pageSetLabel: function(text) {
    var label = page.string(text);
    if (page.canvas.getAttribute('aria-label') !== label) {
      page.canvas.setAttribute('aria-label', label);
    }
  }
});
