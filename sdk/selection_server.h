#pragma once

#include "sdk/input.h"
#include "sdk/types.h"

namespace folivo {

/// Answers false to stop the enumeration.
using SelectionEnumProc = bool (*)(ViewDoc window, void* item, void* client);

/// Serves the selections of one type. `data` is what was given to ViewDocSetSelection, and the server's to free.
/// Any procedure but GetType may be null; a command is offered when it and its test exist and the test holds.
struct SelectionServerProcs {
    uint32_t size = sizeof(SelectionServerProcs);
    Atom (*GetType)() = nullptr;
    /// The selection is already the window's.
    void (*Gain)(ViewDoc window, void* data) = nullptr;
    /// Merges `more` into `data`, and answers the result.
    void* (*Add)(ViewDoc window, void* data, void* more) = nullptr;
    /// The window already has no selection.
    void (*Lose)(ViewDoc window, void* data) = nullptr;
    void* (*Remove)(ViewDoc window, void* data, void* less) = nullptr;
    /// Select All and Paste go to the selection's server or else to the active tool's, which gets null for `data`.
    bool (*CanSelectAll)(ViewDoc window, void* data) = nullptr;
    void (*SelectAll)(ViewDoc window, void* data) = nullptr;
    bool (*CanShowProperties)(ViewDoc window, void* data) = nullptr;
    void (*ShowProperties)(ViewDoc window, void* data) = nullptr;
    bool (*CanDelete)(ViewDoc window, void* data) = nullptr;
    /// Answers true when it has freed `data`: the viewer then drops the selection without calling Lose.
    bool (*Delete)(ViewDoc window, void* data) = nullptr;
    bool (*CanCopy)(ViewDoc window, void* data) = nullptr;
    void (*Copy)(ViewDoc window, void* data) = nullptr;
    void (*EnumItems)(ViewDoc window, void* data, SelectionEnumProc visit, void* client) = nullptr;
    /// Brings the selection into view.
    void (*Show)(ViewDoc window, void* data) = nullptr;
    bool (*CanCut)(ViewDoc window, void* data) = nullptr;
    /// Answers as Delete does.
    bool (*Cut)(ViewDoc window, void* data) = nullptr;
    bool (*CanPaste)(ViewDoc window) = nullptr;
    void (*Paste)(ViewDoc window) = nullptr;
    /// A key that reached the page view. Answers whether it was handled.
    bool (*KeyDown)(ViewDoc window, void* data, KeyCode key, Modifiers modifiers) = nullptr;
};

}  // namespace folivo
