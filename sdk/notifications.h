// What the host announces. Notifications are synchronous and re-entrant, listeners are called in the order
// in which they registered, and one that raises does not keep the others from hearing.
#pragma once

#include "sdk/document.h"

namespace folivo {

/// A notification's number, typed by its arguments. A listener takes these and then its client data.
template <class... Args>
struct Notification {
    using Listener = void (*)(Args..., void* client);
    int32_t type;
};

enum class ViewChange : uint32_t { Scroll = 0x1, Page = 0x2, Size = 0x4, Zoom = 0x8 };
using ViewChanges = Flags<ViewChange>;

namespace notification {

inline constexpr Notification<> AppDidStart{0};
inline constexpr Notification<> AppWillQuit{1};

/// The new front window; null when the last one has closed.
inline constexpr Notification<ViewDoc> FrontDocDidChange{2};
/// The window is the front one already. FrontDocDidChange and ViewDocDidActivate follow, then its open action.
inline constexpr Notification<ViewDoc, ErrorCode> ViewDocDidOpen{4};
/// The window has become the front one, or is so no longer. A dialog or another program changes nothing.
inline constexpr Notification<ViewDoc> ViewDocDidActivate{5};
inline constexpr Notification<ViewDoc> ViewDocDidDeactivate{6};
/// The window is still among those that ViewEnumDocs visits.
inline constexpr Notification<ViewDoc> ViewDocWillClose{7};
/// The window is no longer enumerated, but its handle and its document can still be read.
inline constexpr Notification<ViewDoc> ViewDocDidClose{8};
inline constexpr Notification<PageView, ViewChanges> PageViewDidChange{14};

/// The target, the index after which the pages go, and the source document if there is one.
inline constexpr Notification<ModelDoc, int32_t, ModelDoc> PagesWillInsert{15};
/// As PagesWillInsert, then the first and last page of the source.
inline constexpr Notification<ModelDoc, int32_t, ModelDoc, int32_t, int32_t, ErrorCode> PagesDidInsert{16};
/// The first and last page, while they can still be read.
inline constexpr Notification<ModelDoc, int32_t, int32_t> PagesWillDelete{21};
inline constexpr Notification<ModelDoc, int32_t, int32_t, ErrorCode> PagesDidDelete{22};

/// Sent while the document's window, if it has one, is still enumerated.
inline constexpr Notification<ModelDoc> DocWillClose{26};
inline constexpr Notification<ModelDoc, const SaveParams*> DocWillSave{56};
/// Sent after a failed save too.
inline constexpr Notification<ModelDoc, ErrorCode> DocDidSave{33};

/// The first and last page that were to be printed.
inline constexpr Notification<ModelDoc, int32_t, int32_t, ErrorCode> DocDidPrint{27};

inline constexpr Notification<ModelPage> PageContentsDidChange{35};
/// The annotation is still at that index.
inline constexpr Notification<ModelPage, int32_t> AnnotWillRemove{37};
inline constexpr Notification<ModelAnnot, ModelPage> AnnotAdded{39};
/// With the key that changes.
inline constexpr Notification<ModelAnnot, Atom> AnnotWillChange{40};
inline constexpr Notification<ModelAnnot, Atom, ErrorCode> AnnotDidChange{41};

}  // namespace notification
}  // namespace folivo
