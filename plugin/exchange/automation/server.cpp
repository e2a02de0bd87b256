/*
 * Publishes the application object, from which clients reach the fields of the front window, and
 * answers their calls while the viewer is idle. Start registers the type library, makes the object
 * and puts it on the bus. When calls wait, the bus runs ServeCallsWhenIdle, which asks the viewer
 * for an idle call; ServeCalls then answers them. Stop undoes the idle request and the bus, in
 * that order.
 */
#include "plugin/exchange/automation/server.h"

#include "platform/automation/bus_server.h"
#include "platform/automation/registry.h"
#include "plugin/core/base/resources.h"
#include "plugin/exchange/automation/field_object.h"
#include "plugin/exchange/automation/fields_object.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

constexpr int32_t kRegistryScript = 457;
/// The language of the type library's names and help texts: English (United States).
constexpr uint32_t kLocaleEnglishUs = 0x409;

class ZelvoApp final : public AutomationObject {
public:
    ZelvoApp() : AutomationObject(Description()) {}

    static const automation::Class& Description() {
        using Is = automation::Describe<ZelvoApp>;
        static const automation::Class kClass{
            "ZelvoApp",
            "{3E9A71C4-5B20-4F86-9D13-C84A06F2B710}",
            {"IZelvoApp", "{3E9A71C4-5B20-4F86-9D13-C84A06F2B711}", {Is::Getter("Fields", &ZelvoApp::Fields)}}};
        return kClass;
    }

private:
    // Each read makes a new "Fields" for the window in front at that moment. One that a client
    // kept goes on serving its own window.
    automation::Ref Fields() const {
        const ViewDoc window = ViewGetActiveDoc();
        if (!window) ReportError(Description(), AutomationError::NoDocument);
        return std::make_shared<FieldsObject>(window);
    }
};

std::optional<automation::BusServer> gBus;

void ServeCalls(void*) {
    // Taken off before serving, so each request is good for one run. Done afterwards, it would
    // also drop a request made while the calls are being served.
    ViewRemoveIdleProc(Callback(ServeCalls), nullptr);
    gBus->ServeWaiting();
}

/// The viewer is never idle inside a script or a modal loop, so no call pulls a field from under either.
void ServeCallsWhenIdle() {
    BestEffort([] { ViewAddIdleProc(Callback(ServeCalls), nullptr, 0); });
}

}  // namespace

const automation::TypeLibrary& AutomationTypeLibrary() {
    static const automation::TypeLibrary kLibrary{
        .name = "ZELVOAUTLib",
        .id = "{3E9A71C4-5B20-4F86-9D13-C84A06F2B700}",
        .help = "ZelvoAut 1.0 Type Library",
        .version = "1.0",
        .locale = kLocaleEnglishUs,
        .classes = {&ZelvoApp::Description(), &FieldsObject::Description(), &FieldObject::Description()}};
    return kLibrary;
}

automation::ClassObject& ZelvoAppClassObject() {
    static automation::ClassObject classObject{[] { return std::make_shared<ZelvoApp>(); }};
    return classObject;
}

void AutomationServerStart() {
    automation::RegisterServer(ResourceFind("registry", kRegistryScript).value_or(""), AutomationTypeLibrary());
    const automation::Ref app = ZelvoAppClassObject().CreateInstance(nullptr, automation::kDispatchInterface).value;
    // Without the object gBus stays empty, which Stop copes with.
    if (!app) return;
    gBus.emplace(automation::BusServer::Options{
        .prefix = "ZelvoAut", .name = "ZelvoAut.App", .root = app, .onWaiting = ServeCallsWhenIdle});
}

void AutomationServerStop() {
    // Must precede the reset: ServeCalls uses gBus without a test, so a late idle call would reach
    // into an empty optional.
    ViewRemoveIdleProc(Callback(ServeCalls), nullptr);
    gBus.reset();
}

}  // namespace folivo::forms
