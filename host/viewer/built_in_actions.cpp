// The types of action that the viewer performs without a plug-in.
#include <QUrl>

#include "host/viewer/actions.h"
#include "host/viewer/navigation.h"
#include "host/viewer/viewer.h"

namespace folivo::host {
namespace {

std::string_view AddressOf(Action action) {
    const ObjHandle address = Lookup(action.object, "URI"_name);
    return IsA(address, ObjType::String) ? ObjGetString(address) : "";
}

std::string_view CommandOf(Action action) { return CoreAtomToString(NameOf(Lookup(action.object, "N"_name))); }

void PerformGoTo(Action action, ViewDoc window) {
    GoToDestination(ViewDocGetPageView(window), Lookup(action.object, "D"_name));
}

void PerformUri(Action action, ViewDoc) {
    // With any other scheme a document could have the desktop start a program.
    static const QStringList kSchemes{"http", "https", "ftp", "mailto"};
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(std::string{AddressOf(action)}));
    if (!kSchemes.contains(url.scheme()) || !OpenOnDesktop(url.toEncoded().toStdString())) {
        Alert("This link cannot be opened.", ui::Icon::Warning);
    }
}

void PerformNamed(Action action, ViewDoc) {
    if (const MenuItem item = ViewMenubarGetItem(ViewGetMenubar(), CommandOf(action))) ViewMenuItemExecute(item);
}

}  // namespace

void BuiltInActionsRegister() {
    ViewRegisterActionHandler({.Perform = PerformGoTo}, "GoTo"_name, "Go to View");
    ViewRegisterActionHandler({.Perform = PerformUri}, "URI"_name, "World Wide Web Link");
    ViewRegisterActionHandler({.Perform = PerformNamed}, "Named"_name, "Execute Menu Item");
}

}  // namespace folivo::host
