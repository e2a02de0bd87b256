// The search and Index objects, against a double of the index-search plug-in.
#include "sdk/search.h"

#include "host/support/tables.h"
#include "platform/text/code_page.h"
#include "tests/plugin/script/script_fixture.h"
#include "tests/support/http_server.h"

namespace folivo::test {
namespace vendrel {

// serve_table.inc reads both macros, so they have to be defined before it is included.
// VisitSearchTable, which OpenWithIndexSearch serves, comes from there.
#define TABLE_OPS "sdk/ops/search.def"
#define TABLE_VISIT VisitSearchTable
#include "sdk/serve_table.inc"

// The flags are kept as last set. Available is not stored but added by SearchIndexGetFlags.
struct Index {
    std::string path;
    SearchIndexFlags flags;
};

/// A handle is a place in here, counted from 1.
std::vector<Index> gEverAdded;
// The handles listed now, in the order added. Removal touches this list alone, so places in
// gEverAdded never shift and a handle that a script still holds goes on naming the same record.
std::vector<SearchIndex> gListed;

// Handle 1 is element 0. at() throws for a word outside 1 to the number added, rather than reading
// past the end.
Index& Find(SearchIndex index) { return gEverAdded.at(index.word() - 1); }

std::string gLastQuery;

/// Answers its options, for the test to see.
int32_t SearchQuery(std::string_view text, const SearchOptions& options) {
    gLastQuery = text;
    // Packs both values into one number: maxDocs 7 with option word 2 gives 702. Tests take the
    // options back with % 100, which holds while the word stays below 100.
    return options.maxDocs * 100 + static_cast<int32_t>(options.options.word());
}

// There is a single list, so the functions below ignore which list they are given.
SearchIndexList SearchGetIndexList() { return SearchIndexList{1}; }
int32_t SearchIndexCount(SearchIndexList) { return static_cast<int32_t>(gListed.size()); }

SearchIndex SearchIndexGetNth(SearchIndexList, int32_t position) {
    return position >= 0 && position < std::ssize(gListed) ? gListed[position] : nullptr;
}

SearchIndex SearchIndexForPath(SearchIndexList, std::string_view path) {
    // Compares the path stored for each listed handle, exactly and with case, so the caller has to
    // pass it in the form SearchIndexAdd received.
    const auto found = std::ranges::find(gListed, path, SearchIndexGetPath);
    return found == gListed.end() ? nullptr : *found;
}

SearchIndex SearchIndexAdd(SearchIndexList, std::string_view path, SearchIndexFlags flags) {
    // A path with which a test can make adding fail; nothing is recorded or listed then.
    if (path == "broken") return kBadSearchIndex;
    gEverAdded.push_back({std::string{path}, flags});
    // The record has to be pushed first: the size then equals its place counted from 1, so the
    // first index gets handle 1.
    return gListed.emplace_back(gEverAdded.size());
}

void SearchIndexRemove(SearchIndexList, SearchIndex index) { std::erase(gListed, index); }
// Added on reading, so that SearchIndexSetFlags can overwrite the whole word without making an
// index unavailable.
SearchIndexFlags SearchIndexGetFlags(SearchIndex index) { return Find(index).flags | SearchIndexFlag::Available; }
void SearchIndexSetFlags(SearchIndex index, SearchIndexFlags flags) { Find(index).flags = flags; }
std::string_view SearchIndexGetName(SearchIndex) { return "Title"; }
std::string_view SearchIndexGetPath(SearchIndex index) { return Find(index).path; }

}  // namespace vendrel

namespace {

class Search : public ScriptTest {
protected:
    Doc OpenWithIndexSearch() {
        // The hook has to be in place before Open. A test that calls Open directly runs without
        // the index-search table.
        options.beforePlugIns = [] { host::TableServe<SearchTable>(vendrel::VisitSearchTable); };
        return Open(Form());
    }
};

TEST_F(Search, WithoutThePlugInRefusesQueries) {
    const Doc doc = Open(Form());
    // Joining an array turns undefined into an empty string, so String() is needed to make the
    // last answer visible. The wrong argument 5 raises no error here, unlike when the plug-in is
    // there.
    ExpectValues(doc, {{"[search.available, search.numIndexes, String(search.addIndex(5))]", "false,0,undefined"}});
    ExpectErrors(doc, {{"search.query('a')", "Search.query."},
                       {"search.getNthIndex(0)", "Search.getNthIndex."},
                       {"search.getIndexForPath('a')", "Search.getIndexForPath."}});
}

TEST_F(Search, QueriesCarryTheOptions) {
    const Doc doc = OpenWithIndexSearch();
    // The refused 0 must leave maxDocs as it was, which the 100 below confirms.
    ExpectErrors(doc, {{"search.maxDocs = 0", "set not possible"}, {"search.query(5)", "Search.query."}});
    // The cases build on each other. The first gives 100 * 100 + 0; then 7.9 is cut to 7 and stem
    // adds 2, giving 702. With stem still on, toggling case gives 2 + 1 = 3, stem goes off for 1,
    // and the other four add 4, 8, 16 and 32 up to 61. Too large a maxDocs is held at 65535.
    ExpectValues(doc, {{"[search.available, search.maxDocs, search.query('a')]", "true,100,10000"},
                       {"(search.maxDocs = 7.9, search.stem = true, [search.case, search.query('a')])", "false,702"},
                       {"['case', 'stem', 'soundex', 'thesaurus', 'proximity', 'refine']"
                        ".map(option => (search[option] = !search[option], search.query('a') % 100))",
                        "3,1,5,13,29,61"},
                       {"(search.maxDocs = 1e9, search.maxDocs)", "65535"}});
}

TEST_F(Search, QueriesAndPathsKeepEveryCharacter) {
    const Doc doc = OpenWithIndexSearch();
    doc.Eval("search.query('café'); var shelf = search.addIndex('/Полка/книги.idx')");
    // The host encoding has "é", so the query arrives as one byte for it, while the path below
    // arrives as UTF-8 without its ".idx".
    EXPECT_EQ(vendrel::gLastQuery, "caf\xE9");
    EXPECT_EQ(vendrel::gEverAdded.back().path, "/Полка/книги");
    ExpectValues(doc, {{"shelf.path", "/Полка/книги"}});
    doc.Eval("search.query('Łódź 日本')");
    // A query with characters the host encoding lacks comes as big-endian UTF-16 behind a two-byte
    // mark. This is an ASSERT because the next line cuts those two bytes off before decoding.
    ASSERT_TRUE(vendrel::gLastQuery.starts_with(kUtf16Mark));
    EXPECT_EQ(platform::ToUtf8(platform::FromBigEndian(vendrel::gLastQuery.substr(2))), "Łódź 日本");
}

TEST_F(Search, ManagesIndexes) {
    const Doc doc = OpenWithIndexSearch();
    doc.Eval("var books = search.addIndex('/shelf/books.idx'), abc = search.addIndex('abc', false)");
    // The order matters, since each case leaves its state to the next. Position 1.9 is cut to 1,
    // which is abc, and writing its name is ignored without an error. "broken" was not listed, so
    // position 2 is past the end and gives null. The extension ".any" is dropped before the
    // lookup, so books is found and removed, leaving one.
    ExpectValues(doc,
                 {{"[books.name, books.path, books.available, books.selected]", "Title,/shelf/books,true,true"},
                  {"[abc, abc.path, abc.selected]", "[object Index],abc,false"},
                  {"(abc.selected = 1, abc.name = 'x', [search.getNthIndex(1.9).selected, abc.name])", "true,Title"},
                  {"[search.addIndex('broken'), search.getNthIndex(2)].map(String)", "undefined,null"},
                  {"(search.removeIndex(search.getIndexForPath('/shelf/books.any')), search.numIndexes)", "1"},
                  {"search.getIndexForPath('/shelf/books')", "null"}});
    // A string is not taken for a position, a number not for a path, nor a plain object for an
    // Index.
    ExpectErrors(doc, {{"abc.size", "get not possible"},
                       {"abc.size = 1", "set not possible"},
                       {"search.getNthIndex('0')", "Search.getNthIndex."},
                       {"search.addIndex(5)", "Search.addIndex."},
                       {"search.removeIndex({})", "Search.removeIndex."}});
}

TEST_F(Search, FindsNothingForADocumentFromTheNetwork) {
    const Doc local = OpenWithIndexSearch();
    // Added from the local document first, so that the 0 the web document reads below means a
    // hidden index and not an empty list.
    local.Eval("search.addIndex('/home/me/letters.idx')");
    HttpServer server;
    server.Serve("/form.pdf", {.type = "application/pdf", .body = Form().Bytes()});
    local.Eval("getURL('" + server.Url("/form.pdf") + "')");
    // getURL opens the form as another document, so the test waits for the active one to change
    // before it takes hold of it.
    ASSERT_TRUE(WaitUntil(app(), [&] { return ViewGetActiveDoc() != local.window(); }));
    const Doc web{*this, ViewGetActiveDoc()};
    // Neither the paths of the user's indexes, nor what the user's documents hold, nor a file of the user's to read.
    ExpectValues(web, {{"[search.available, search.numIndexes, String(search.addIndex('/home/me/other.idx'))]",
                        "false,0,undefined"}});
    ExpectErrors(web, {{"search.query('a')", "Search.query."},
                       {"search.getNthIndex(0)", "Search.getNthIndex."},
                       {"search.getIndexForPath('/home/me/letters')", "Search.getIndexForPath."}});
    // The refused query did not reach the plug-in, and the single index below shows that addIndex
    // from the web document added nothing.
    EXPECT_EQ(vendrel::gLastQuery, "");
    ExpectValues(local, {{"[search.numIndexes, search.getNthIndex(0).path]", "1,/home/me/letters"}});
}

}  // namespace
}  // namespace folivo::test
