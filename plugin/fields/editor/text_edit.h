// The in-place editor, apart from any window system. Texts are UTF-8, so that nothing typed or pasted is lost, with
// CR LF for a line break, and positions are byte offsets. Any hook may end the edit; a call that is under way then
// drops what it had left to do.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controls.h"
#include "plugin/fields/editor/screen.h"
#include "sdk/viewer.h"

namespace folivo::forms {

/// Up and Down, as the key hook gets them with `arrowsToClient`.
inline constexpr KeyCode kKeyListUp = kKeyExtended | 0x26, kKeyListDown = kKeyExtended | 0x28;

struct ByteRange {
    int32_t start = 0, end = 0;
    bool empty() const { return start == end; }
};
inline constexpr ByteRange kWholeText{0, INT32_MAX};

/// A replacement of `range` by `text`.
struct TextEditChange {
    ByteRange range;
    std::string text;
};

struct TextEdit;

/// The editor's side that faces the window system. This base class is the one without a window: it holds no text.
class TextEditProcs {
public:
    virtual ~TextEditProcs() = default;

    virtual void Destroy() {}
    virtual void SetRect(const DevRect&) {}
    virtual void Show(bool) {}
    /// The editor has become focused or active, or stopped being so.
    virtual void FocusChanged() {}
    virtual bool Click(DevPoint) { return false; }
    virtual void SetFont(const GenericFont&) {}
    /// No colour leaves that one as it is.
    virtual void SetColors(const ColorValue& /*text*/, const ColorValue& /*background*/) {}
    virtual ui::FontMetrics FontMetrics(const GenericFont&) const { return {}; }
    /// After the font.
    virtual void PlaceLines(const ui::PageLines&) {}

    virtual ByteRange GetSel() const { return {}; }
    virtual void SetSel(ByteRange) {}
    /// The range is cut to the text.
    virtual std::string GetText(ByteRange = kWholeText) const { return {}; }
    /// A CR is a line break.
    virtual void SetText(std::string_view) {}
    virtual void Replace(const TextEditChange&) {}
    virtual int32_t LineCount() const { return 1; }

    /// Nothing where there is no clipboard.
    virtual std::optional<std::string> ClipboardText() const { return std::nullopt; }
    virtual void Copy(std::string_view) {}
    /// Makes a change of a key that the key hook did not consume.
    virtual void CharInput(KeyCode) {}
    /// Take back the user's last change, or make it again, through the filter like any other. A text that was set
    /// rather than typed cannot be taken back.
    virtual void Undo() {}
    virtual void Redo() {}
};

/// The hooks of the client that opened the editor.
struct TextEditHooks {
    /// Answers whether it consumed the key.
    std::function<bool(TextEdit&, KeyCode, Modifiers)> key;
    /// Answers whether the change may go on, and may rewrite it.
    std::function<bool(TextEdit&, TextEditChange&)> filter;
    /// After a change has been made.
    std::function<void(TextEdit&)> changed;
};

/// The hooks of any other client, each called after the event.
struct TextEditClientHooks {
    std::function<void(TextEdit&, bool focused)> focus;
};
using TextEditClient = std::shared_ptr<const TextEditClientHooks>;

struct TextEditCreateParams {
    bool editable = true;
    bool selectable = true;
    bool multiLine = false;
    bool password = false;
    /// Up and Down go to the key hook instead of moving the caret.
    bool arrowsToClient = false;
    ui::Alignment alignment = ui::Alignment::Left;
    TextEditHooks hooks;
};

/// Shared, so that a call keeps its editor in memory while a hook frees it.
struct TextEdit : std::enable_shared_from_this<TextEdit> {
    TextEditCreateParams params;
    /// The page view's window.
    ui::Window owner;
    std::unique_ptr<TextEditProcs> procs;
    std::vector<TextEditClient> clients;
    /// In the owner's coordinates.
    DevRect rect;
    bool visible = false, active = false, focused = false;
    bool freed = false;
};

/// Chooses the back end of all later editors; null is the one without a window.
void TextEditSetProcs(std::unique_ptr<TextEditProcs> (*create)(TextEdit& editor));

/// A hidden editor.
std::shared_ptr<TextEdit> TextEditNew(TextEditCreateParams params, ui::Window owner, const DevRect& rect);
/// Destroys its window and forgets its clients. From then on it takes no input.
void TextEditFree(TextEdit& editor);
void TextEditAddClient(TextEdit& editor, TextEditClient client);

void TextEditSetRect(TextEdit& editor, const DevRect& rect);
/// These three do nothing when the editor is in that state already.
void TextEditShow(TextEdit& editor, bool shown);
void TextEditSetFocus(TextEdit& editor, bool focused);
void TextEditSetActive(TextEdit& editor, bool active);
inline bool TextEditCanSelect(const TextEdit& editor) { return editor.params.editable || editor.params.selectable; }

/// Offers the key to the key hook, and then to the back end.
void TextEditKeyInput(TextEdit& editor, KeyCode key, Modifiers modifiers);
/// Every change goes through here: the filter first, then a beep instead if the editor is not editable.
void TextEditReplaceSel(TextEdit& editor, TextEditChange change);
void TextEditClearSel(TextEdit& editor);
/// Raises kErrNoMemory for any failure.
void TextEditCopy(TextEdit& editor);
bool TextEditCanPaste(const TextEdit& editor);
void TextEditPaste(TextEdit& editor);

}  // namespace folivo::forms
