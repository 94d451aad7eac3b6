// Which catalogue the page takes its words from, for the languages a browser
// asks for, loaded as emscripten loads the page's library functions.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { runInNewContext } from 'node:vm';

const library = {};
runInNewContext(readFileSync(new URL('../../src/web/readers-language.js', import.meta.url), 'utf8'), {
  LibraryManager: { library },
  mergeInto: (target, functions) => Object.assign(target, functions),
});
const readersCatalogue = library.$readersCatalogue;
const catalogues = ['ar', 'de', 'es', 'fr', 'pt_BR', 'ru', 'zh_CN', 'zh_TW'];

test('takes the first language asked for that has a catalogue, and none for English', () => {
  assert.equal(readersCatalogue(catalogues, ['de-DE', 'fr']), 'de');
  assert.equal(readersCatalogue(catalogues, ['eo', 'fr-CA', 'de']), 'fr');
  assert.equal(readersCatalogue(catalogues, ['en-GB', 'de']), null);
  assert.equal(readersCatalogue(catalogues, ['eo', 'tlh']), null);
  assert.equal(readersCatalogue(catalogues, []), null);
});

test('prefers the region asked for, then the language in another region', () => {
  assert.equal(readersCatalogue(catalogues, ['pt-BR']), 'pt_BR');
  assert.equal(readersCatalogue(catalogues, ['pt-PT']), 'pt_BR');
  assert.equal(readersCatalogue(['pt_PT', 'pt_BR'], ['PT-br']), 'pt_BR');
});

test('finds Chinese by its script or its region', () => {
  assert.equal(readersCatalogue(catalogues, ['zh']), 'zh_CN');
  assert.equal(readersCatalogue(catalogues, ['zh-Hans-SG']), 'zh_CN');
  assert.equal(readersCatalogue(catalogues, ['zh-Hant']), 'zh_TW');
  assert.equal(readersCatalogue(catalogues, ['zh-HK']), 'zh_TW');
  assert.equal(readersCatalogue(catalogues, ['zh-Hant-MO']), 'zh_TW');
});
