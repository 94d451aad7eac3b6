// Measures curve-viewer's page against a bare page that only clears a WebGL
// canvas of the same size, in headless Chromium: the time from the start of
// the navigation to the first frame that shows the picture, as medians of
// loads that alternate between two Chromiums. The page as most browsers run
// it, with WebGL and WebAssembly, against the bare page; then against the
// page in a Chromium without WebGL, in one without WebAssembly, as V8 runs
// without its compilers, and in one without both. Then their ratios; the
// time the program takes to draw a frame, at one and two device pixels to
// the CSS pixel; and the page's size raw and gzipped. Then the page as a
// phone shows it, side by side with a bare page that puts a buffer of its
// canvas's size on a 2D canvas and with the bare WebGL page: Chromium at 3
// device pixels to the CSS pixel in a 360x740 viewport, its renderer's CPU
// slowed 4 times through DevTools, as Lighthouse's mobile profile does. There
// the program's own frame for a key, the time from a key to the frame that
// shows its picture, the time to the first picture, and the renderer's
// private memory.
// Prints a table and the targets, and ends with status 1 when one is missed.
//
// Usage: node page-benchmark.mjs PAGE BARE_PAGE BARE_2D_PAGE
import { launchChromium } from '../tools/web/browsers.mjs';

import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as wait } from 'node:timers/promises';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const LOADS = 31;
const RATIO_TARGET = 1.15;
// The page where the browser lacks something, against the page where it does not.
const WITHOUT_RATIO_TARGET = 1.25;
const GZIPPED_TARGET_BYTES = 40000;
// What the Chromiums lack, and the arguments that take it away.
const WITHOUT_WEBGL = ['--disable-3d-apis'];
const WITHOUT_WEBASSEMBLY = ['--js-flags=--jitless'];
const WAYS = [{ name: 'without WebGL', args: WITHOUT_WEBGL }, { name: 'without WebAssembly', args: WITHOUT_WEBASSEMBLY },
  { name: 'without both', args: [...WITHOUT_WEBGL, ...WITHOUT_WEBASSEMBLY] }];
// Key presses whose frames are timed, at each density.
const TIMED_FRAMES = 60;
// The pause before each load, in which what the last load left behind in
// either Chromium (its document's teardown, its process's end, collection)
// is done: without it, on two cores, single loads of the same page took
// from 50 to 570 ms, and the medians swung from one pair to the next.
const SETTLE_MILLISECONDS = 250;
// A phone-class browser: its screen, its density and how much slower its CPU
// is. Headless Chromium's window is at least 500 pixels wide, so the
// viewport is set through DevTools, at the density the browser draws at.
const PHONE_DENSITY = 3;
const PHONE_ARGS = [`--force-device-scale-factor=${PHONE_DENSITY}`];
const PHONE_VIEWPORT = { width: 360, height: 740, deviceScaleFactor: PHONE_DENSITY };
const PHONE_CPU_SLOWDOWN = 4;
// Key presses on the phone, each after the last one's picture has settled.
const PHONE_KEYS = 40;
const PHONE_FRAME_TARGET = { median: 6, p90: 10 };
const PHONE_KEY_RATIO_TARGET = 1.15;
const PHONE_FIRST_PICTURE_RATIO_TARGET = 1.4;
const PHONE_MEMORY_TARGET_MIB = 4;

// Notes, in the page, the time of the first animation frame after the one in
// which it first cleared or drew on a WebGL canvas, as the bare page does,
// or put pixels on a 2D one, as curve-viewer's does: when that frame is
// shown, from within it and as the frame's start. Likewise, from each key
// pressed to the start of the frame after the one that drew its picture.
// Also notes how long each of the page's animation frame callbacks takes.
function noteFirstPicture() {
  const request = window.requestAnimationFrame.bind(window);
  window.keyToPictureMilliseconds = [];
  let keyPressed = null;
  addEventListener('keydown', (event) => { keyPressed = event.timeStamp; }, true);
  const drawing = [[window.WebGLRenderingContext, ['clear', 'drawArrays']], [CanvasRenderingContext2D, ['putImageData']]];
  for (const [context, names] of drawing.filter(([context]) => context)) {
    for (const name of names) {
      const original = context.prototype[name];
      context.prototype[name] = function (...args) {
        if (window.firstPictureMilliseconds === undefined) {
          window.firstPictureMilliseconds = null;
          request((frameStart) => {
            window.firstPictureMilliseconds = performance.now();
            window.firstPictureFrameStart = frameStart;
          });
        }
        if (keyPressed !== null) {
          const pressed = keyPressed;
          keyPressed = null;
          request((frameStart) => { window.keyToPictureMilliseconds.push(frameStart - pressed); });
        }
        return original.apply(this, args);
      };
    }
  }
  window.frameMilliseconds = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    window.frameMilliseconds.push(performance.now() - start);
  });
}

// The value below which this share of the values lie.
const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.floor(values.length * share)];
const median = (values) => percentile(values, 0.5);

// Every Chromium the benchmark has open: each is closed, and its profile
// removed, however the benchmark ends.
const openBrowsers = new Set();

// A Chromium of its own, with these arguments, and its one tab, for all its
// loads, so that each is a navigation and not a new tab's start. Frames come
// as fast as they can, not at the screen's rate, so that the time is the
// page's and not a count of screen refreshes.
async function openTab(args) {
  const profile = mkdtempSync(join(tmpdir(), 'curve-viewer-bench-'));
  const browser = await launchChromium(['--disable-gpu-vsync', '--disable-frame-rate-limit', ...args], true, profile)
    .catch((error) => {
      rmSync(profile, { recursive: true, force: true });
      throw error;
    });
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(noteFirstPicture);
  const opened = { tab, version: await browser.version(), close: async () => {
    openBrowsers.delete(opened);
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  } };
  openBrowsers.add(opened);
  return opened;
}

// The median time of a frame the program draws for a key, in a Chromium of
// its own with this many device pixels to the CSS pixel.
async function frameMilliseconds(pagePath, density) {
  const browser = await openTab([`--force-device-scale-factor=${density}`]);
  await browser.tab.goto(pathToFileURL(pagePath).href);
  await browser.tab.waitForFunction(() => window.firstPictureMilliseconds, { polling: 'raf' });
  await browser.tab.evaluate(() => { window.frameMilliseconds = []; });
  for (let press = 0; press < TIMED_FRAMES; ++press) {
    await browser.tab.keyboard.press('Space');
    await browser.tab.waitForFunction((count) => window.frameMilliseconds.length >= count, { polling: 'raf' }, press + 1);
  }
  const milliseconds = median(await browser.tab.evaluate(() => window.frameMilliseconds));
  await browser.close();
  return milliseconds;
}

// The medians of loads of two pages, alternating, each in a Chromium of its
// own with these arguments: two at a time, as more Chromiums on two cores
// make every figure swing.
async function measurePair(first, second) {
  const pages = [{ ...first, times: [] }, { ...second, times: [] }];
  for (const page of pages) {
    page.browser = await openTab(page.args);
  }
  // The first load of each warms the browser up, and is not counted.
  for (let load = 0; load <= LOADS; ++load) {
    for (const page of pages) {
      await wait(SETTLE_MILLISECONDS);
      await page.browser.tab.goto(pathToFileURL(page.path).href);
      await page.browser.tab.waitForFunction(() => window.firstPictureMilliseconds, { polling: 'raf' });
      const milliseconds = await page.browser.tab.evaluate(() => window.firstPictureMilliseconds);
      if (load > 0) {
        page.times.push(milliseconds);
      }
    }
  }
  for (const page of pages) {
    await page.browser.close();
  }
  return { medians: pages.map((page) => median(page.times)), version: pages[0].browser.version };
}

// Opens a tab as a phone shows pages, its renderer slowed as a phone's CPU.
async function openPhoneTab() {
  const opened = await openTab(PHONE_ARGS);
  await opened.tab.setViewport(PHONE_VIEWPORT);
  const session = await opened.tab.target().createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: PHONE_CPU_SLOWDOWN });
  return opened;
}

// The private dirty memory, in MiB, of the renderer of the Chromium's one
// tab: the largest of its renderers, where a spare one may wait beside it.
async function rendererMemoryMiB(opened) {
  const session = await opened.tab.browser().target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  const privateDirty = (pid) => {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    return Number(/^Private_Dirty:\s+(\d+) kB/m.exec(rollup)[1]) / 1024;
  };
  return Math.max(...processInfo.filter((process) => process.type === 'renderer').map((process) => privateDirty(process.id)));
}

// Each page on the phone, side by side: first pictures over loads that take
// turns, then keys, the program's frames and the renderer's memory.
async function measurePhone(paths) {
  const pages = [];
  for (const path of paths) {
    pages.push({ path, browser: await openPhoneTab(), firstPictures: [] });
  }
  for (let load = 0; load <= LOADS; ++load) {
    for (const page of pages) {
      await wait(SETTLE_MILLISECONDS);
      await page.browser.tab.goto(pathToFileURL(page.path).href);
      await page.browser.tab.waitForFunction(() => window.firstPictureFrameStart, { polling: 'raf' });
      if (load > 0) {
        page.firstPictures.push(await page.browser.tab.evaluate(() => window.firstPictureFrameStart));
      }
    }
  }
  for (const page of pages) {
    const { tab } = page.browser;
    await tab.evaluate(() => { window.frameMilliseconds = []; });
    for (let press = 0; press < PHONE_KEYS; ++press) {
      await wait(SETTLE_MILLISECONDS);
      await tab.keyboard.press('Space');
      await tab.waitForFunction((count) => window.keyToPictureMilliseconds.length >= count, { polling: 10 }, press + 1);
    }
    const frames = await tab.evaluate(() => window.frameMilliseconds);
    page.frame = { median: median(frames), p90: percentile(frames, 0.9) };
    page.keyToPicture = median(await tab.evaluate(() => window.keyToPictureMilliseconds));
    page.firstPicture = median(page.firstPictures);
    page.memory = await rendererMemoryMiB(page.browser);
    await page.browser.close();
  }
  return pages;
}

// The page as most browsers run it against the bare page, and each way of
// running it without something against the page as most browsers run it.
async function measureLoads(pagePath, barePath) {
  const full = { path: pagePath, args: [] };
  const { medians: [viewer, bare], version } = await measurePair(full, { path: barePath, args: [] });
  const others = [];
  for (const way of WAYS) {
    const { medians: [withIt, without] } = await measurePair(full, { path: pagePath, args: way.args });
    others.push({ withIt, without });
  }
  return { viewer, bare, others, version };
}

const [pagePath, barePath, bare2dPath] = process.argv.slice(2);
if (!pagePath || !barePath || !bare2dPath) {
  console.error('usage: node page-benchmark.mjs PAGE BARE_PAGE BARE_2D_PAGE');
  process.exit(2);
}
let loads;
let frames;
let phone;
try {
  loads = await measureLoads(pagePath, barePath);
  frames = [await frameMilliseconds(pagePath, 1), await frameMilliseconds(pagePath, 2)];
  phone = await measurePhone([pagePath, bare2dPath, barePath]);
} finally {
  for (const opened of [...openBrowsers]) {
    await opened.close();
  }
}

const { viewer, bare, others, version } = loads;
const ratio = viewer / bare;
const withoutRatios = others.map(({ withIt, without }) => without / withIt);
const bytes = readFileSync(pagePath);
const gzipped = gzipSync(bytes, { level: 9 }).length;
const verdict = (met) => (met ? 'met' : 'MISSED');
console.log(`Medians of ${LOADS} loads of each page, alternating with the page as most browsers run it, in headless` +
  ` ${version} (SwiftShader), and of` +
  ` ${TIMED_FRAMES} frames.\n`);
console.log('| figure (median)                 | curve-viewer page | against   | ratio      | target          |        |');
console.log('|---------------------------------|-------------------|-----------|------------|-----------------|--------|');
console.log(`| navigation to first picture     | ${viewer.toFixed(1).padStart(14)} ms | ${bare.toFixed(1).padStart(6)} ms |` +
  ` ${ratio.toFixed(2).padStart(9)}x | at most ${RATIO_TARGET.toFixed(2)}x   | ${verdict(ratio <= RATIO_TARGET).padEnd(6)} |`);
WAYS.forEach((way, index) => {
  console.log(`| the same ${way.name.padEnd(23)}| ${others[index].without.toFixed(1).padStart(14)} ms |` +
    ` ${others[index].withIt.toFixed(1).padStart(6)} ms | ${withoutRatios[index].toFixed(2).padStart(9)}x |` +
    ` at most ${WITHOUT_RATIO_TARGET.toFixed(2)}x   | ${verdict(withoutRatios[index] <= WITHOUT_RATIO_TARGET).padEnd(6)} |`);
});
frames.forEach((milliseconds, index) => {
  const size = `${400 * (index + 1)}x${400 * (index + 1)}`;
  console.log(`| a frame for a key, ${size.padEnd(13)}| ${milliseconds.toFixed(2).padStart(14)} ms |           |` +
    '            |                 |        |');
});
console.log(`| page size, raw                  | ${String(bytes.length).padStart(11)} bytes |           |            |` +
  '                 |        |');
console.log(`| page size, gzip -9              | ${String(gzipped).padStart(11)} bytes |           |            |` +
  ` at most ${GZIPPED_TARGET_BYTES} | ${verdict(gzipped <= GZIPPED_TARGET_BYTES).padEnd(6)} |`);

const [onPhone, bare2d, bareWebgl] = phone;
const keyRatio = onPhone.keyToPicture / bare2d.keyToPicture;
const firstPictureRatio = onPhone.firstPicture / bare2d.firstPicture;
const memoryAbove = onPhone.memory - bare2d.memory;
const phoneMet = [onPhone.frame.median <= PHONE_FRAME_TARGET.median, onPhone.frame.p90 <= PHONE_FRAME_TARGET.p90,
  keyRatio <= PHONE_KEY_RATIO_TARGET, firstPictureRatio <= PHONE_FIRST_PICTURE_RATIO_TARGET,
  memoryAbove <= PHONE_MEMORY_TARGET_MIB];
console.log(`\nOn a phone: ${PHONE_VIEWPORT.width}x${PHONE_VIEWPORT.height} CSS pixels at density ${PHONE_DENSITY}, CPU slowed ${PHONE_CPU_SLOWDOWN}x; medians of ${LOADS} loads of each` +
  ` page, taking turns, and of ${PHONE_KEYS} keys.\n`);
console.log('| figure                          | curve-viewer page | bare 2D   | ratio      | target          |        | bare WebGL |');
console.log('|---------------------------------|-------------------|-----------|------------|-----------------|--------|------------|');
const row = (figure, value, unit, bare, comparison, target, met, webgl) => console.log(`| ${figure.padEnd(32)}|` +
  ` ${value.toFixed(1).padStart(13)} ${unit.padEnd(3)} | ${bare === null ? '         ' : `${bare.toFixed(1).padStart(5)} ${unit.padEnd(3)}`} |` +
  ` ${comparison.padStart(10)} | ${target.padEnd(15)} | ${verdict(met).padEnd(6)} |` +
  ` ${webgl === null ? '          ' : `${webgl.toFixed(1).padStart(6)} ${unit.padEnd(3)}`} |`);
// The bare pages' own frames are the least a frame of the canvas's size takes here.
row('the program\'s frame for a key', onPhone.frame.median, 'ms', bare2d.frame.median, '',
  `at most ${PHONE_FRAME_TARGET.median} ms`, phoneMet[0], bareWebgl.frame.median);
row('the same, 90th percentile', onPhone.frame.p90, 'ms', bare2d.frame.p90, '', `at most ${PHONE_FRAME_TARGET.p90} ms`,
  phoneMet[1], bareWebgl.frame.p90);
row('a key to the picture', onPhone.keyToPicture, 'ms', bare2d.keyToPicture, `${keyRatio.toFixed(2)}x`,
  `at most ${PHONE_KEY_RATIO_TARGET.toFixed(2)}x`, phoneMet[2], bareWebgl.keyToPicture);
row('navigation to first picture', onPhone.firstPicture, 'ms', bare2d.firstPicture, `${firstPictureRatio.toFixed(2)}x`,
  `at most ${PHONE_FIRST_PICTURE_RATIO_TARGET.toFixed(2)}x`, phoneMet[3], bareWebgl.firstPicture);
row('renderer\'s private memory', onPhone.memory, 'MiB', bare2d.memory, `+${memoryAbove.toFixed(1)} MiB`,
  `at most +${PHONE_MEMORY_TARGET_MIB} MiB`, phoneMet[4], bareWebgl.memory);

const met = ratio <= RATIO_TARGET && withoutRatios.every((without) => without <= WITHOUT_RATIO_TARGET) &&
  gzipped <= GZIPPED_TARGET_BYTES && phoneMet.every((each) => each);
process.exit(met ? 0 : 1);
