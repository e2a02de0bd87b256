// Running the plug-in's dialogs, and what they all use. Windows take UTF-8; HostToUtf8 and HostFromUtf8 convert.
#pragma once

#include <span>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "plugin/core/base/resources.h"
#include "sdk/types.h"

namespace folivo::forms {

/// A template of plugin/resources/dialogs, with its includes resolved. Raises kErrBadArgument when there is none.
ui::DialogTemplate DialogTemplateLoad(int32_t id);
/// A picture of plugin/resources/images; empty when there is none.
ui::Image BitmapLoad(int32_t id);

/// The window of a document, or without one that of the front document.
ui::Window DialogOwner(ViewDoc window = {});

/// ui::RunDialog of a template, in the viewer's modal state and with the plug-in's icon. With a `positionName` the
/// dialog opens where it was closed last; without, in the middle of the screen.
int32_t DialogRun(int32_t id, ui::Window owner, ui::Procedure procedure, std::string_view positionName = {});
/// Gives a dialog the plug-in's icon.
void DialogSetIcon(ui::Window dialog);

void PrefsSaveWindowPos(ui::Window window, std::string_view name);
/// Centres a window that has no stored position. The size is restored only when asked for.
void PrefsRestoreWindowPos(ui::Window window, std::string_view name, bool withSize);
void WindowCenterOnScreen(ui::Window window);
/// Brings back a window whose top-left corner is off the screen.
void WindowClampToScreen(ui::Window window);

/// Attaches a pointer to a window under a name; null removes it.
template <class Data>
void DlgSetProp(ui::Window window, const std::string& name, Data* data) {
    window.SetProperty(name, data);
}
template <class Data>
Data* DlgGetProp(ui::Window window, const std::string& name) {
    const std::any data = window.property(name);
    return data.type() == typeid(Data*) ? std::any_cast<Data*>(data) : nullptr;
}

/// Adds the texts to a list or combo box, each with its position in `ids` as its data, and selects the one at
/// position `selection` if there is one.
void ListFillFromIds(ui::List list, std::span<const StringId> ids, int32_t selection);

/// The font for a control that takes Japanese text; nothing unless the viewer's language is Japanese.
std::optional<ui::Font> DialogFontCreate();
inline void ImeDisable(ui::Window control) { control.EnableInputMethod(false); }

/// Texts are UTF-8, paths native.
struct OpenFileRequest {
    std::string title;
    std::string folder;
    std::string name;
    /// Offers "All Files" too; or alone, when the description or the extension is empty.
    bool allFiles = false;
    std::string description;
    std::string extension;
};
/// The path of a file that exists; nothing when the user cancels.
std::optional<std::string> OpenFileDialogRun(ui::Window owner, const OpenFileRequest& request);

}  // namespace folivo::forms
