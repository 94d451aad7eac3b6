// Which of the page's catalogues speaks the reader's language: a function of
// the catalogues' names and the browser's languages alone, linked into the
// page as a library function of its own.
mergeInto(LibraryManager.library, {
  // The catalogue, named as gettext names it, of the first of the languages
  // asked for, in the browser's order of preference, that the page has words
  // in: of that language and region, else of that language in another
  // region; none for English. Chinese is asked for by its script or its
  // region, and its catalogues are named by region.
  $readersCatalogue: function(names, asked) {
    var sameWordsAs = { 'zh': 'zh-cn', 'zh-hans': 'zh-cn', 'zh-sg': 'zh-cn', 'zh-hant': 'zh-tw', 'zh-hk': 'zh-tw',
      'zh-mo': 'zh-tw' };
    var tagOf = function(name) {
      return name.replace('_', '-').toLowerCase();
    };
    for (var i = 0; i < asked.length; ++i) {
      var subtags = tagOf(asked[i]).split('-');
      if (subtags[0] === 'en') {
        return null;
      }
      for (var length = subtags.length; length > 0; --length) {
        var prefix = subtags.slice(0, length).join('-');
        var wanted = sameWordsAs[prefix] || prefix;
        var exact = names.find(function(name) { return tagOf(name) === wanted; });
        if (exact) {
          return exact;
        }
      }
      var sameLanguage = names.find(function(name) { return tagOf(name).split('-')[0] === subtags[0]; });
      if (sameLanguage) {
        return sameLanguage;
      }
    }
    return null;
  }
});
