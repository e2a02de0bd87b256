// What value.cpp, native.cpp and runtime.cpp share. No other file sees the engine's headers.
#pragma once

#include <js/Promise.h>
#include <jsapi.h>

#include <new>
#include <optional>
#include <unordered_map>

#include "plugin/script/engine/native.h"

namespace folivo::forms::js {

struct Value::Root {
    JS::PersistentRootedValue value;
};

struct Bridge {
    static Value Wrap(const JS::Value& value);
    /// Valid while `value` is.
    static JS::HandleValue Unwrap(const Value& value) {
        if (value.root_) return value.root_->value;
        if (!value.isPlain_) return JS::UndefinedHandleValue;
        return JS::HandleValue::fromMarkedLocation(std::launder(reinterpret_cast<const JS::Value*>(value.plain_)));
    }
};

/// Raises kErrGeneral when the engine is not started.
JSContext* Context();
/// The engine's global object; raises likewise.
JSObject* RootGlobal();
/// The object that the innermost run in an object scope runs in, as a document's script runs in its Doc object;
/// null when there is none.
JSObject* RunningScope();

/// For the result of an engine call, which is false or null after a failure.
template <class Result>
Result Check(Result result) {
    if (!result) throw Interrupted{};
    return result;
}

inline Value WrapObject(JSObject* object) { return Bridge::Wrap(JS::ObjectValue(*Check(object))); }

/// What an object made by NewObject holds; null for any other.
std::any* DatumOf(JSObject* object);

/// What the engine keeps of each realm.
struct RealmState {
    std::string name;
    JS::PersistentRootedObject global;
    /// The prototypes of the host's classes, made at their first use.
    std::unordered_map<const Class*, Value> prototypes;
    /// The objects that NewSingleObject made for the host, which the realm's documents share, with their classes.
    std::vector<std::pair<Value, const Class*>> hostObjects;
    /// Whether SealHostMembers has run here: what is made later is sealed as it is made.
    bool sealed = false;
};
/// Of the realm in which code now works.
RealmState& CurrentRealmState();
/// The engine's answer when an object would pass from one realm to another: it refuses, with an error.
JSObject* RefuseToWrap(JSContext* context, JS::HandleObject existing, JS::HandleObject object);

/// One run of script code from the outside: it is watched, and then the promise jobs that it queued run, and a
/// collection may. Those of a run inside another run at its end, while its event is still the current one: run with
/// the outer one's, a job of a document from the network that another document's script had called on would act on
/// that other document, and the jobs of the outer run wait for it.
class RunScope {
public:
    RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    ~RunScope();

private:
    /// Inside another run: holds the outer runs' jobs back until this one has done its own.
    std::optional<JS::AutoDebuggerJobQueueInterruption> ownJobs_;
};

/// Hands the pending exception, if there is one, to the supervisor.
void ReportPendingException();
/// Hands a message to the supervisor, with the place that the innermost script has reached.
void ReportAtCaller(std::string message);
/// Whether the innermost script was stopped while it waited for another.
bool CallerIsStopped();

}  // namespace folivo::forms::js
