// The automation server, through which other programs drive the form in the front window.
#pragma once

namespace folivo::automation {
class ClassObject;
struct TypeLibrary;
}  // namespace folivo::automation

namespace folivo::forms {

/// Registers the class and the type library, and offers the application object on the session bus, if there is one.
void AutomationServerStart();
/// Leaves the bus. The registration stays.
void AutomationServerStop();

const automation::TypeLibrary& AutomationTypeLibrary();
/// Makes application objects.
automation::ClassObject& ZelvoAppClassObject();

}  // namespace folivo::forms
