// The page around curve-viewer's picture: the canvas whose pixels the program
// draws in software, the keys, clicks and taps that reach it, the animation
// frames that repaint it; the curve in words for those who cannot see it,
// its points as a table and as a sound; and what the page says, in the
// reader's language, when it cannot draw at all or the program has ended.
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
    // Languages written from right to left, and the elements whose words are
    // the reader's language's.
    rightToLeft: ['ar', 'fa', 'he', 'ur'],
    wordsIn: ['heading', 'message', 'description', 'how-to', 'listen', 'points', 'news'],
    // A click or a tap types a space.
    clickKey: 32,
    // The curve shown: its place among the program's, of how many, and its
    // points, x and y one after the other, at even steps of t from first to last.
    curve: { number: -1, count: 0, firstT: 0, lastT: 0, points: new Float64Array(0) },
    // The text the last frame wrote, and the curve last described.
    label: '',
    described: null,
    // Whether the picture waits to be named and described, and the longest
    // it waits for the browser to be idle, in milliseconds.
    describing: false,
    idleOptions: { timeout: 250 },
    // Writes the table's numbers in the reader's way, made once.
    numbers: null,
    // The table shows every tenth point, t from -5 to 5 every 0.5.
    tableStride: 10,
    // The sound of a curve: its length, the pitch for y = 0, and how far up
    // y goes for an octave.
    listenSeconds: 4,
    middlePitch: 440,
    octaveRise: 2,
    // Half the picture's width in the plane, where the sound is all in one
    // speaker: the eye 10 away, with a 45 degree field of view.
    planeReach: 4.14,
    // The page's sound output, opened at the first Listen, and the tone playing.
    audio: null,
    sound: null,
    // The shape of each curve in words, in the reader's language, in the program's order.
    descriptions: function() {
      return [
        page.translated('A sine wave through the origin that swings between y = -1 and y = 1, cut off at the left ' +
          'and right edges of the picture, which shows x and y from -4.1 to 4.1.'),
        page.translated('A sine wave of twice the frequency that swings between y = -1 and y = 1, cut off at the ' +
          'left and right edges of the picture.'),
        page.translated('The unit circle: a circle of radius 1 about the origin.'),
        page.translated('A circle of radius 2 about the origin.'),
        page.translated('A fast sine wave lifted to swing between y = 1 and y = 3, above the x axis, cut off at the ' +
          'left and right edges of the picture.'),
        page.translated('A rose of six petals about the origin, whose radius swings between 1 and 3.')
      ];
    },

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
      page.wordsIn.forEach(function(id) {
        var element = document.getElementById(id);
        element.lang = tag;
        element.dir = page.rightToLeft.indexOf(tag.split('-')[0]) >= 0 ? 'rtl' : 'ltr';
      });
    },

    // The words in the reader's language.
    translated: function(english) {
      return page.words[english] || english;
    },

    // Says the words to a screen reader, as they come.
    announce: function(words) {
      document.getElementById('news').textContent = words;
    },

    // Shows the words over the picture, and says them.
    say: function(words) {
      var message = document.getElementById('message');
      message.textContent = words;
      message.hidden = false;
      page.announce(words);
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
      requestAnimationFrame(page.animationFrame);
    },

    // Has the program paint a frame, unless it has ended: through methods
    // rather than closures, so that a frame leaves nothing to collect.
    animationFrame: function() {
      page.frameRequested = false;
      if (!page.ended) {
        page.call(page.paint);
      }
    },

    // Has the program paint a frame of the canvas's size.
    paint: function() {
      {{{ makeDynCall('vii', 'page.frameCallback') }}}(page.canvas.width, page.canvas.height);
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
        page.canvas.setAttribute('aria-disabled', 'true');
        document.getElementById('how-to').textContent = '';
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

    // The keys GLUT reports that type no printable character. Tab is the
    // browser's, which moves the focus on.
    namedKeys: { Enter: 13, Backspace: 8, Escape: 27, Delete: 127 },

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

    // Shows the button that plays the curve, where the browser can play
    // sounds, and the table of its points, both in the reader's language.
    offerCurveTools: function() {
      var listen = document.getElementById('listen');
      listen.textContent = page.translated('Listen to the curve');
      listen.hidden = !(window.AudioContext || window.webkitAudioContext);
      listen.addEventListener('click', page.playCurve);
      var points = document.getElementById('points');
      points.querySelector('summary').textContent = page.translated('Points of the curve');
      points.hidden = false;
    },

    // Names and describes the picture once the browser has shown it and is
    // idle, so that a key's picture comes first; of keys in a burst, only the
    // last curve.
    describeLater: function() {
      if (page.describing) {
        return;
      }
      page.describing = true;
      if (window.requestIdleCallback) {
        requestIdleCallback(page.describe, page.idleOptions);
      } else {
        setTimeout(page.describe);
      }
    },

    // Names the picture by the text its frame wrote; describes a new curve.
    describe: function() {
      page.describing = false;
      if (page.canvas.getAttribute('aria-label') !== page.label) {
        page.canvas.setAttribute('aria-label', page.label);
        document.getElementById('formulas').textContent = page.label;
      }
      if (page.described !== page.curve) {
        // Once the program has ended, the page says that, and no more curves.
        page.showCurve(page.described !== null && !page.ended);
        page.described = page.curve;
      }
    },

    // Describes the curve shown and fills its table; says a new curve as it
    // comes, but not the first, which the picture's own description gives.
    showCurve: function(isNew) {
      var curve = page.curve;
      var description = page.descriptions()[curve.number] || '';
      document.getElementById('description').textContent = description;
      page.fillTable();
      if (isNew) {
        // Translators: {number} is the curve's place among the {count} curves, from 1.
        var place = page.translated('Curve {number} of {count}')
          .replace('{number}', curve.number + 1).replace('{count}', curve.count);
        page.announce(place + ': ' + page.canvas.getAttribute('aria-label') + '. ' + description);
      }
    },

    // Writes the table of the curve's points, in the reader's way of writing numbers.
    fillTable: function() {
      var curve = page.curve;
      var numbers = page.numbers = page.numbers || new Intl.NumberFormat(document.getElementById('points').lang,
        { minimumFractionDigits: 2, maximumFractionDigits: 2 });
      var body = document.createElement('tbody');
      var count = curve.points.length / 2;
      for (var index = 0; index < count; index += page.tableStride) {
        var row = body.insertRow();
        var t = curve.firstT + (curve.lastT - curve.firstT) * index / (count - 1);
        [t, curve.points[2 * index], curve.points[2 * index + 1]].forEach(function(value) {
          // Rounded away, -0.00 would be 0.00 written with a minus.
          row.insertCell().textContent = numbers.format(Math.abs(value) < 0.005 ? 0 : value);
        });
      }
      var table = document.querySelector('#points table');
      table.replaceChild(body, table.tBodies[0]);
    },

    // Plays the curve shown as a sound: t runs from first to last at an even
    // pace, the pitch follows y and the place between the speakers follows x.
    playCurve: function() {
      var curve = page.curve;
      var audio = page.audio = page.audio || new (window.AudioContext || window.webkitAudioContext)();
      if (page.sound) {
        page.sound.stop();
      }
      var tone = audio.createOscillator();
      var volume = audio.createGain();
      var place = audio.createStereoPanner();
      var start = audio.currentTime + 0.05;
      var end = start + page.listenSeconds;
      var count = curve.points.length / 2;
      for (var index = 0; index < count; ++index) {
        var at = start + page.listenSeconds * index / (count - 1);
        var pitch = page.middlePitch * Math.pow(2, curve.points[2 * index + 1] / page.octaveRise);
        var pan = Math.max(-1, Math.min(1, curve.points[2 * index] / page.planeReach));
        if (index === 0) {
          tone.frequency.setValueAtTime(pitch, at);
          place.pan.setValueAtTime(pan, at);
        } else {
          tone.frequency.linearRampToValueAtTime(pitch, at);
          place.pan.linearRampToValueAtTime(pan, at);
        }
      }
      // Fades in and out, with no click at either end.
      volume.gain.setValueAtTime(0, start);
      volume.gain.linearRampToValueAtTime(0.2, start + 0.02);
      volume.gain.setValueAtTime(0.2, end - 0.02);
      volume.gain.linearRampToValueAtTime(0, end);
      tone.connect(volume).connect(place).connect(audio.destination);
      tone.start(start);
      tone.stop(end);
      page.sound = tone;
      audio.resume();
    },

    // Listens for keys, clicks, the pointer, the canvas's pixels and its size,
    // until the program ends.
    listen: function() {
      var canvas = page.canvas;
      var options = { signal: page.listeners.signal };
      // The program's keys, typed on the picture, do only what the program
      // does with them: space does not scroll, Backspace does not go back.
      canvas.addEventListener('keydown', function(event) {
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
      // A click is a key press: the mouse's, a tap's, and what a screen
      // reader, switch access or voice control sends to press the picture. A
      // touch that moves, scrolls or zooms makes no click.
      canvas.addEventListener('click', function() {
        page.pressKey(page.clickKey);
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
    page.useReadersLanguage();
    var name = page.translated('Curve Viewer');
    document.title = page.string(title) + ' \u2013 ' + name;
    document.getElementById('heading').textContent = name;
    page.width = width;
    page.height = height;
    page.canvas = document.getElementById('picture');
    // The picture takes the window's size in CSS pixels, kept in proportion on a narrower screen.
    page.canvas.parentElement.style.setProperty('--window-width', width + 'px');
    page.canvas.parentElement.style.setProperty('--window-aspect', width + ' / ' + height);
    page.frameCallback = frame;
    page.keyCallback = key;
    page.listeners = new AbortController();
    page.context = page.canvas.getContext('2d', { alpha: false });
    if (!page.context) {
      page.say(page.translated('curve-viewer cannot draw its curves in this browser, which gives the page no canvas ' +
        'to draw on.'));
      return;
    }
    document.getElementById('how-to').textContent =
      page.translated('Click or tap the picture, or press Space or a letter on it, for the next curve. Esc ends ' +
        'the program.');
    page.offerCurveTools();
    page.fitToLayout();
    page.listen();
    // A page of its own takes the keys at once; in a frame the picture waits
    // for Tab, a click or a tap, so as not to take the focus from the page around it.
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
    page.label = page.string(text);
    page.describeLater();
  },

  pageShowCurve__deps: ['$page'],
  pageShowCurve: function(number, count, firstT, lastT, points, pointCount) {
    if (number !== page.curve.number) {
      page.curve = { number: number, count: count, firstT: firstT, lastT: lastT,
        points: HEAPF64.slice(points >> 3, (points >> 3) + 2 * pointCount) };
      page.describeLater();
    }
  }
});
