/*
 * Connects actions whose script sits under the dictionary key JS with the viewer, the script
 * editor and the engine. Registration hands the viewer a table of callbacks, and performing,
 * editing and copying an action all start there. Reading and writing go through one pair of
 * functions, which convert between the stored PDF encoding and the text that the rest of the
 * program uses. Editing reads the text, lets the dialog check it for syntax errors and writes it
 * back only when the dialog answers with a text.
 */
#include "plugin/script/events/js_action.h"

#include <algorithm>

#include "platform/text/code_page.h"
#include "platform/ui/desktop.h"
#include "plugin/core/base/action_text.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/failures.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/actions.h"
#include "plugin/script/events/run_script.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

constexpr StringId kAtLine = IDS_AT_LINE;
constexpr StringId kActionName = IDS_JAVASCRIPT;
constexpr StringId kEditorDescription = IDS_USE_DIALOG_CREATE_EDIT;

/// A longer script goes into a stream.
constexpr size_t kMaxStringScript = 256;

// Encodes a script for storage. In a Japanese program it becomes big-endian UTF-16 behind its
// mark, with each U+00A5 turned into U+005C first, so "C:¥tmp" is stored as "C:\tmp". Otherwise
// the PDF text encoding is used.
TextStr ScriptTextToPDFText(const TextStr& script) {
    if (!AppLanguageIsJapanese()) return TextStrConvert(script, Encoding::PdfText);
    // What a Japanese keyboard types, and its fonts show, as a yen sign is the language's backslash.
    std::u16string units = TextStrToUtf16(script);
    std::ranges::replace(units, u'\u00A5', u'\\');
    return {std::string{kUtf16Mark} + platform::ToBigEndian(units), Encoding::Utf16};
}

// The limit applies to encoded bytes, not characters: 256 bytes still make a string and 257 a
// stream. A script in UTF-16 therefore becomes a stream at about half as many characters.
ObjHandle NewScriptObject(ObjDoc doc, std::string_view bytes) {
    if (bytes.size() <= kMaxStringScript) return ObjNewString(doc, Storage::Direct, bytes);
    const ObjHandle attributes = ObjNewDict(doc, Storage::Direct);
    ObjArrayAppend(ObjDictGetArray(attributes, key::Filter), ObjNewName(doc, Storage::Direct, key::FlateDecode));
    return ObjNewStreamFromBytes(doc, bytes, attributes, true);
}

void JSActionPerform(Action action, ViewDoc window) {
    BestEffort([&] {
        EventRecord event = ViewEventGet();
        JSRunEventScript(ViewDocGetModelDoc(window), JSActionGetText(action), event);
    });
}

// The default copy comes first because it makes the action that the JS entry is then copied into.
Action JSActionCopy(ViewDoc source, Action action, ViewDoc target) {
    const Action copy = ViewCopyActionDefault(source, action, target);
    ActionCopyKey(ModelActionGetObj(copy), ModelActionGetObj(action), key::JS);
    return copy;
}

}  // namespace

void JSActionRegister() {
    ViewRegisterActionHandler(
        {
            .Perform = Callback(JSActionPerform),
            .Edit = Callback(+[](Action action, ViewDoc) { JSActionEdit(action); }),
            .GetInstructions = Callback(ActionFixedText<IDS_EXECUTE_JAVASCRIPT>),
            .GetButtonText = Callback(ActionFixedText<IDS_EDIT_2>),
            .GetFirstDescription = Callback(ActionFixedText<IDS_SPACE>),
            .GetSecondDescription = Callback(ActionFixedText<IDS_USE_BUTTON_CREATE_EDIT>),
            .Copy = Callback(JSActionCopy),
        },
        key::JavaScript, StringLoad(kActionName));
}

TextStr JSActionGetText(Action action) {
    return TryPassingOverOr({}, [&] {
        // Host text where that loses nothing, as the script's readers have had it, else as stored.
        const TextStr stored = TextStrFromObj(ObjDictFind(ModelActionGetObj(action), key::JS));
        // Conversion to the host encoding is all or nothing. One character that it cannot hold
        // keeps the whole script in its stored encoding, so callers must not assume a particular
        // one.
        return TextStrConvertExactly(stored, Encoding::Host).value_or(stored);
    });
}

void JSActionSetText(Action action, const TextStr& script) {
    if (TextStrCompare(JSActionGetText(action), script) == 0) return;
    // The new object is made in the document that owns the dictionary, since a PDF object can be
    // referred to only within its own document.
    const ObjHandle dict = ModelActionGetObj(action);
    ObjDictPut(dict, key::JS, NewScriptObject(ObjGetDoc(dict), ScriptTextToPDFText(script).bytes()));
}

Action JSActionNew(ObjDoc doc, const TextStr& script) {
    // An empty script answers a null action before anything is created in the document.
    if (script.empty()) return {};
    const ObjHandle dict = ObjNewDict(doc, Storage::Indirect);
    ObjDictPutName(dict, key::S, key::JavaScript);
    const Action action = ModelActionFromObj(dict);
    JSActionSetText(action, script);
    return action;
}

std::optional<TextProblem> JSCheckSyntax(const TextStr& script) {
    const auto error = js::FindSyntaxError({.text = JSScriptTextPrepare(script), .firstLine = 0});
    if (!error) return std::nullopt;
    ui::Beep(ui::BeepKind::Error);
    return TextProblem{.message = HostFromUtf8(error->message) + StringLoad(kAtLine) + std::to_string(error->line + 1),
                       .line = error->line,
                       .column = error->column,
                       .length = error->restOfLine};
}

std::optional<TextStr> JSEditScript(const TextStr& initial) {
    return LaunchTextDialog(
        {.initial = initial, .description = TextStrNewFromId(kEditorDescription), .check = JSCheckSyntax});
}

bool JSActionEdit(Action action) {
    return !Try([&] {
        // Cancelling leaves the action alone and counts as success.
        if (const auto edited = JSEditScript(JSActionGetText(action))) JSActionSetText(action, *edited);
    });
}

}  // namespace folivo::forms
