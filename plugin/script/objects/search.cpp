// The `search` object, and the Index objects that it hands out.
#include "sdk/search.h"

#include <algorithm>

#include "platform/text/code_page.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/objects.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Error;
using js::Value;

SearchOptions gOptions;

// Index

template <SearchIndexFlag kFlag>
bool HasFlag(SearchIndex index) {
    return SearchIndexGetFlags(index).has(kFlag);
}

SearchIndexFlags SelectedIf(bool selected) { return SearchIndexFlags{}.with(SearchIndexFlag::Selected, selected); }

const js::Property kIndexProperties[] = {
    {"name", [](SearchIndex index) { return SearchIndexGetName(index); }},
    {"path", [](SearchIndex index) { return Utf8Value(SearchIndexGetPath(index)); }},
    {"available", HasFlag<SearchIndexFlag::Available>},
    {"selected", HasFlag<SearchIndexFlag::Selected>},
};

// An Index refuses every name that it does not have, which takes a proxy.

Value GetTrap(const Call& call) {
    Value value = call[0].get(call[1]);
    // The engine itself asks for symbols, to make a text of the object.
    js::Require(!value.isUndefined() || !call[1].isString(), Error::CannotGet);
    return value;
}

bool SetTrap(const Call& call) {
    const std::string name = call[1].text();
    const SearchIndex* index = call[0].datum<SearchIndex>();
    js::Require(index && std::ranges::count(kIndexProperties, name, &js::Property::name), Error::CannotSet);
    if (name == "selected") SearchIndexSetFlags(*index, SelectedIf(call[2].boolean()));
    return true;
}

const js::Method kIndexTraps[] = {{"get", 2, GetTrap}, {"set", 3, SetTrap}};
const js::Class kIndexClass{.name = "Index", .properties = kIndexProperties};
const js::Class kIndexTrapsClass{.name = "Index", .methods = kIndexTraps};

Value IndexOrNull(SearchIndex index) {
    return index ? js::NewProxy(js::NewObject(kIndexClass, index), kIndexTrapsClass) : nullptr;
}

// search

void SetMaxDocs(const Value& value) {
    const double count = value.number();
    js::Require(count > 0);
    gOptions.maxDocs = static_cast<uint16_t>(std::min<double>(count, UINT16_MAX));
}

template <SearchOption kOption>
js::Property OptionProperty(const char* name) {
    return {name, [] { return gOptions.options.has(kOption); },
            [](const Value& value) { gOptions.options.set(kOption, value.boolean()); }};
}

/// The indexes are the user's files, and a query searches the user's documents: a document from the network, whose
/// scripts run in a realm of their origin, finds none of them, as if there were no index search.
bool Searchable() { return SearchTable::IsPresent() && js::CurrentRealm().empty(); }

/// Arguments are not converted: they have the right type, or they are invalid.
void RequireUsable(bool rightType) { js::Require(Searchable() && rightType, Error::InvalidArguments); }

/// Without an extension of three letters.
std::string IndexPath(const Value& argument) {
    constexpr size_t kExtensionLength = 4;
    RequireUsable(argument.isString());
    std::u16string path = argument.utf16();
    if (path.size() >= kExtensionLength && path[path.size() - kExtensionLength] == u'.') {
        path.resize(path.size() - kExtensionLength);
    }
    return platform::ToUtf8(path);
}

int32_t Query(const Value& text) {
    RequireUsable(text.isString());
    return SearchQuery(ViewerTextOf(text), gOptions);
}

Value GetNthIndex(const Value& position) {
    RequireUsable(position.isNumber());
    return IndexOrNull(SearchIndexGetNth(SearchGetIndexList(), position.tryInteger().value_or(-1)));
}

Value AddIndex(const Call& call) {
    if (!Searchable()) return {};
    const bool selected = !call[1].isBoolean() || call[1].boolean();
    const SearchIndex index = SearchIndexAdd(SearchGetIndexList(), IndexPath(call[0]), SelectedIf(selected));
    return index && index != kBadSearchIndex ? IndexOrNull(index) : Value{};
}

void RemoveIndex(const Value& object) {
    const SearchIndex* index = object.datum<SearchIndex>();
    RequireUsable(index != nullptr);
    SearchIndexRemove(SearchGetIndexList(), *index);
}

Value GetIndexForPath(const Value& argument) {
    const std::string path = IndexPath(argument);
    return IndexOrNull(SearchIndexForPath(SearchGetIndexList(), path));
}

const js::Property kProperties[] = {
    {"available", Searchable},
    {"maxDocs", [] { return gOptions.maxDocs; }, SetMaxDocs},
    {"numIndexes", [] { return Searchable() ? SearchIndexCount(SearchGetIndexList()) : 0; }},
    OptionProperty<SearchOption::Case>("case"),
    OptionProperty<SearchOption::Stem>("stem"),
    OptionProperty<SearchOption::Soundex>("soundex"),
    OptionProperty<SearchOption::Thesaurus>("thesaurus"),
    OptionProperty<SearchOption::Proximity>("proximity"),
    OptionProperty<SearchOption::Refine>("refine"),
};

const js::Method kMethods[] = {
    {"query", 1, Query},
    {"getNthIndex", 1, GetNthIndex},
    {"addIndex", 1, AddIndex},
    {"removeIndex", 1, RemoveIndex},
    {"getIndexForPath", 1, GetIndexForPath},
};

const js::Class kSearchClass{.name = "Search", .properties = kProperties, .methods = kMethods};

}  // namespace

void SearchDefine() {
    // The options are the viewer's, which an origin's realm finds as they are.
    if (js::CurrentRealm().empty()) gOptions = {};
    js::DefineOnRoot("search", js::NewSingleObject(kSearchClass), js::Enumerable::Yes);
    TableRequest<SearchTable>();
}

}  // namespace folivo::forms
