// The tables "Forms" and "TTS". Most entries are their owners' functions as they stand.
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/frame/life_cycle.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/script/events/run_script.h"
#include "plugin/speech/driver/driver.h"
#include "sdk/forms.h"
#include "sdk/speech.h"

namespace folivo::forms {

#define TABLE_OPS "sdk/ops/forms.def"
#define TABLE_VISIT VisitFormsTable
#include "sdk/serve_table.inc"

void FieldEnum(ModelDoc doc, bool leavesOnly, bool firstOfNameOnly, FieldEnumProc visit, void* client) {
    FieldEnum(doc, {leavesOnly, firstOfNameOnly}, [&](FieldNode node) { return visit(node, client); });
}

int32_t FormsApiWidgetRotation(ModelAnnot widget) { return WidgetGetRotation(widget); }

void TextStateGetForField(FieldNode node, TextState* state) { *state = TextStateGetForField(node); }

bool JSRunScriptGetResult(ModelDoc doc, std::string_view script, TextStr* result) {
    const TextStr text{script, StrIsMarked(script) ? Encoding::Utf16 : Encoding::Host};
    const std::optional<TextStr> value = JSRunScriptGetResult(doc, text);
    if (value && result) *result = *value;
    return value.has_value();
}

namespace {

/// Fills a table's entries in order.
struct TableFiller {
    template <auto Function, bool>
    void operator()() {
        SupTableSetEntry(table, ++slot, reinterpret_cast<Proc>(Callback(Function)));
    }

    Table table;
    int32_t slot = 0;
};

/// Every version up to the highest gets the same table, which the first request builds.
template <class TableType, void (*Visit)(TableFiller&)>
Table Provide(TableServer server, uint32_t version) {
    if (version > TableType::kVersion) return nullptr;
    static const Table table = [&] {
        TableFiller filler{SupTableNew(server, TableType::kCount)};
        Visit(filler);
        return filler.table;
    }();
    return table;
}

template <class TableType, void (*Visit)(TableFiller&)>
bool Publish() {
    return static_cast<bool>(SupTableServerNew(TableType::kName, Callback(Provide<TableType, Visit>)));
}

}  // namespace

bool PlugInExportTables() {
    return Publish<forms_api::FormsTable, VisitFormsTable>() && Publish<tts_api::SpeechTable, VisitSpeechTable>() &&
           BroadcastListsNew();
}

}  // namespace folivo::forms
