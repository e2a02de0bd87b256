// The Doc object: a document, and the scope of its scripts. Here are its properties and the table of its methods.
#include <algorithm>
#include <cmath>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/name_tree.h"
#include "plugin/core/base/text.h"
#include "plugin/script/engine/conversions.h"
#include "plugin/script/events/calculation.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/doc_methods.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using js::Value;

// The information dictionary

enum Info { kTitle, kSubject, kAuthor, kKeywords, kCreator, kProducer, kCreationDate, kModDate };
// The values of Info index this table, so both lists must keep one order: kAuthor is 2 and picks
// "Author".
constexpr std::string_view kInfoKeys[] = {"Title",   "Subject",  "Author",       "Keywords",
                                          "Creator", "Producer", "CreationDate", "ModDate"};

// The entry is a template argument so that each property gets a plain function to put in
// kProperties. A key that the document lacks gives no value, which differs from an empty text.
template <Info kEntry>
std::optional<TextStr> GetInfo(DocRef record) {
    const std::optional<HostText> bytes = ModelDocGetInfo(record->doc, kInfoKeys[kEntry]);
    return bytes ? std::optional{TextStrNew(*bytes, Encoding::PdfText)} : std::nullopt;
}

template <Info kEntry>
void SetInfo(DocRef record, const Value& value) {
    const TextStr text = PdfTextOf(value);
    ModelDocSetInfo(record->doc, kInfoKeys[kEntry], text.bytes());
}

template <Info kEntry>
Value GetDate(DocRef record) {
    const std::optional<TextStr> text = GetInfo<kEntry>(record);
    // Without the entry the answer is an empty Value, not a date parsed from an empty string.
    if (!text) return {};
    const DateFields date = DateStringToTime(TextStrToHost(*text));
    return Value::Date(date.year, date.month, date.day, date.hour, date.minute, date.second);
}

// The file

/// The host's word that the file's size says nothing about the document.
constexpr auto kFileSizeUnknown = DocFlags::FromWord(0x8);

// Zero when the document has no file or the host has set kFileSizeUnknown; the file is asked for
// its size only after both tests.
int64_t GetFileSize(DocRef record) {
    const File file = ModelDocGetFile(record->doc);
    return file && !ModelDocGetFlags(record->doc).has(kFileSizeUnknown) ? SupFileGetSize(file) : 0;
}

TextStr GetPath(DocRef record) {
    const File file = ModelDocGetFile(record->doc);
    return file ? TextStrFromUtf8(SupPathToText(SupFileGetPath(file), {})) : TextStr{};
}

void SetDirty(DocRef record, const Value& value) {
    if (value.boolean()) return ModelDocSetFlags(record->doc, DocFlag::Modified);
    ModelDocClearFlags(record->doc, DocFlag::Modified);
}

// The window

/// In the order of ZoomType, and of PaneMode.
constexpr std::string_view kZoomTypes[] = {"NoVary",    "FitPage",         "FitWidth",
                                           "FitHeight", "FitVisibleWidth", "Preferred"};
constexpr std::string_view kPaneLetters = "DNTBF";

// It has no properties or methods of its own: the object just carries a ViewDef from GetView to
// SetView.
const js::Class kViewClass{.name = "Generic"};

// Fails through DocRequireWindow when the document has no valid window, and with it each property
// that goes this way, such as pageNum, zoom and delay.
PageView PageViewOf(DocRef record) { return ViewDocGetPageView(DocRequireWindow(record)); }

void SetPageNum(DocRef record, const Value& value) {
    const int32_t page = value.integer();
    ViewPageViewGoToPage(PageViewOf(record), page);
}

int32_t GetZoom(DocRef record) {
    // The nearest Fixed to a whole percentage may lie just below it.
    const Fixed factor = ViewPageViewGetZoom(PageViewOf(record)) + Fixed::FromRaw(1);
    // The cast drops the fraction, so a factor of 1.1 that is held slightly low would read as 109
    // without the step added above; with it the answer is 110.
    return static_cast<int32_t>(factor.ToDouble() * 100);
}

void SetZoom(DocRef record, const Value& value) {
    const double percent = value.number();
    // NaN has no Fixed to stand for it, so it fails here. A percentage of 150 goes on as the
    // factor 1.5.
    js::Require(!std::isnan(percent));
    ViewPageViewZoomTo(PageViewOf(record), ZoomType::NoVary, Fixed::FromDouble(percent / 100));
}

std::string_view GetZoomType(DocRef record) {
    // As a size_t, a negative value would also land beyond the table, so one comparison covers
    // both ends. A type without a name gives an empty string.
    const auto type = static_cast<size_t>(ViewPageViewGetZoomType(PageViewOf(record)));
    return type < std::size(kZoomTypes) ? kZoomTypes[type] : "";
}

void SetZoomType(DocRef record, const Value& value) {
    const auto* name = std::ranges::find(kZoomTypes, value.text());
    js::Require(name != std::end(kZoomTypes));
    const PageView view = PageViewOf(record);
    // The place in the table is the type, so "FitWidth" gives 2. The current factor is passed
    // along because the call takes one with every type.
    ViewPageViewZoomTo(view, static_cast<ZoomType>(name - kZoomTypes), ViewPageViewGetZoom(view));
}

std::string_view GetPane(DocRef record) {
    const auto mode = static_cast<size_t>(ViewDocGetPaneMode(DocRequireWindow(record)));
    return mode < kPaneLetters.size() ? kPaneLetters.substr(mode, 1) : "";
}

void SetPane(DocRef record, const Value& value) {
    // Only the first character counts, in either case: "thumbs" gives T, which is mode 2. An empty
    // text gives the null character, which is not among the letters, and so ends as
    // PaneMode::Default, like any unknown letter.
    const auto letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value.text()[0])));
    const size_t mode = kPaneLetters.find(letter);
    ViewDocSetPaneMode(DocRequireWindow(record),
                       mode < kPaneLetters.size() ? static_cast<PaneMode>(mode) : PaneMode::Default);
}

Value GetView(DocRef record) { return js::NewObject(kViewClass, ViewDocGetViewDef(DocRequireWindow(record))); }

void SetView(DocRef record, const Value& value) {
    const ViewDoc window = DocRequireWindow(record);
    // A value that holds no ViewDef is ignored without an error, though the window has been
    // required by then.
    if (const ViewDef* view = value.datum<ViewDef>()) ViewDocSetViewDef(window, *view);
}

void SetDelay(DocRef record, const Value& value) {
    const PageView view = PageViewOf(record);
    // Suspending and resuming have to pair up, so setting the value that already holds does
    // nothing: two settings to true in a row suspend drawing once.
    if (value.boolean() == record->delay) return;
    if (value.boolean()) {
        ViewPageViewSuspendDraw(view);
        record->delay = true;
    } else {
        // The flag falls before drawing resumes, so code that runs during the redraw finds the
        // delay already over.
        record->delay = false;
        ViewPageViewResumeDraw(view);
        FormToolShowFrames(record->view, false);
    }
}

// An entry with one function has no setter. The value of numFields is the length of the list that
// DocGetNthFieldName indexes, so the names run from 0 to numFields - 1. Without a window, external
// answers false where zoom or pane would fail.
const js::Property kProperties[] = {
    {"title", GetInfo<kTitle>, SetInfo<kTitle>},
    {"subject", GetInfo<kSubject>, SetInfo<kSubject>},
    {"author", GetInfo<kAuthor>, SetInfo<kAuthor>},
    {"keywords", GetInfo<kKeywords>, SetInfo<kKeywords>},
    {"creator", GetInfo<kCreator>},
    {"producer", GetInfo<kProducer>},
    {"creationDate", GetDate<kCreationDate>},
    {"modDate", GetDate<kModDate>},
    {"filesize", GetFileSize},
    {"path", GetPath},
    {"numPages", [](DocRef record) { return ModelDocGetPageCount(record->doc); }},
    {"pageNum", [](DocRef record) { return ViewPageViewGetPageNum(PageViewOf(record)); }, SetPageNum},
    {"zoom", GetZoom, SetZoom},
    {"zoomType", GetZoomType, SetZoomType},
    {"pane", GetPane, SetPane},
    {"view", GetView, SetView},
    {"numTemplates", [](DocRef record) { return TemplateCount(record->doc); }},
    {"dirty", [](DocRef record) { return ModelDocGetFlags(record->doc).has(DocFlag::Modified); }, SetDirty},
    {"numFields", [](DocRef record) { return DocTerminalFields(record->doc).size(); }},
    {"numIcons", [](DocRef record) { return NameTreeEntries(record->doc, key::AP).size(); }},
    {"external", [](DocRef record) { return record->view && ViewDocIsExternal(record->view); }},
    {"delay", [](DocRef record) { return record->delay; }, SetDelay},
    {"calculate", [](DocRef record) { return record->calculate; },
     [](DocRef record, const Value& value) { record->calculate = value.boolean(); }},
};

const js::Method kMethods[] = {
    {"getNthTemplate", 1, DocGetNthTemplate},
    {"spawnPageFromTemplate", 4, DocSpawnPageFromTemplate},
    {"gotoNamedDest", 1, DocGotoNamedDest},
    {"print", 1, DocPrint},
    {"scroll", 2, DocScroll},
    {"getField", 1, DocGetField},
    {"calculateNow", 0, [](DocRef record) { FormRecalculate(record->doc); }},
    {"submitForm", 5, DocSubmitForm},
    {"resetForm", 1, DocResetForm},
    {"getNthFieldName", 1, DocGetNthFieldName},
    {"createIcon", 1, DocCreateIcon},
    {"getIcon", 1, DocGetIcon},
    {"addIcon", 1, DocAddIcon},
    {"removeIcon", 1, DocRemoveIcon},
    {"getNthIconName", 1, DocGetNthIconName},
    {"mailDoc", 6, DocMailDoc},
    {"mailForm", 6, DocMailForm},
    {"getURL", 2, DocGetURL},
    {"exportAsFDF", 4, DocExportAsFDF},
    {"importAnFDF", 1, DocImportAnFDF},
    {"addNewField", 4, DocAddNewField},
    {"removeField", 1, DocRemoveField},
};

// DocIsOpen is the test of life, so an object that a script keeps after its document has closed is
// judged by the record behind it.
const js::Class kDocClass{.name = "Doc",
                          .properties = kProperties,
                          .methods = kMethods,
                          .isAlive = DocIsOpen,
                          .reportsRaises = true,
                          .isScope = true};

}  // namespace

// An object without a DocRef answers false too, so DocGetField can ask this about whatever object
// it was called on.
bool DocIsOpen(const Value& object) {
    const DocRef* record = object.datum<DocRef>();
    return record && record->isAlive();
}

// An open document need not have a valid window. The check holds for the moment of the call, so
// callers ask for the window each time they need it.
ViewDoc DocRequireWindow(DocRef record) {
    js::Require(ViewDocIsValid(record->view));
    return record->view;
}

// The object holds a DocRef and not the record itself; DocIsOpen asks that reference whether the
// record is still alive.
Value DocNewObject(const DocJSContext& record) { return js::NewObject(kDocClass, DocRef{record}); }

// An object belongs to the realm it was made in, so a script running in another realm gets null in
// place of docObject.
Value DocObjectInRealm(ModelDoc doc) {
    const DocJSContext& record = DocJSContextGet(doc);
    return record.realm == js::CurrentRealm() ? record.docObject : Value{nullptr};
}

}  // namespace folivo::forms
