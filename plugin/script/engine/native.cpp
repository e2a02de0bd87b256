#include "plugin/script/engine/native.h"

#include <js/Object.h>
#include <js/Symbol.h>
#include <jsfriendapi.h>

#include <algorithm>

#include "plugin/core/base/resources.h"
#include "plugin/core/base/strings.h"
#include "plugin/script/engine/bridge.h"
#include "plugin/script/engine/runtime.h"

namespace folivo::forms::js {
namespace {

struct Failure {
    Error error;
    std::string name;
};

/// In UTF-8, as the engine and the console take it.
std::string MessageOf(Error error) {
    switch (error) {
        case Error::InvalidArguments: return StringLoadUtf8(IDS_INVALID_ARGUMENTS_FUNCTION);
        case Error::CannotSet: return StringLoadUtf8(IDS_INVALID_OR_UNKNOWN_PROPERTY);
        case Error::CannotGet: return StringLoadUtf8(IDS_INVALID_OR_UNKNOWN_PROPERTY_2);
        case Error::NeedsBrowser: return StringLoadUtf8(IDS_NEED_RUNNING_INSIDE_WEB_2);
        case Error::NoSuchGlobal: return StringLoadUtf8(IDS_INVALID_PROPERTY);
        case Error::NoMailPlugIn: return StringLoadUtf8(IDS_PELLUM_PLUG_FAILED_LOAD);
        case Error::OperationFailed: break;
    }
    return StringLoadUtf8(IDS_OPERATION_FAILED);
}

/// `message` is UTF-8.
[[noreturn]] void Throw(const std::string& message) {
    JS_ReportErrorUTF8(Context(), "%s", message.c_str());
    throw Interrupted{};
}

// The objects.

constexpr size_t kDatumSlot = 0;

void Finalize(JS::GCContext*, JSObject* object) {
    delete JS::GetMaybePtrFromReservedSlot<std::any>(object, kDatumSlot);
}

constexpr JSClassOps kHolderOps{.finalize = Finalize};
constexpr JSClass kHolder{"Object", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &kHolderOps};

// The functions. Each remembers its class and its row of the class's tables.

constexpr size_t kClassSlot = 0;
constexpr size_t kMemberSlot = 1;

template <class Target>
const Target& Remembered(const JS::CallArgs& args, size_t slot) {
    return *static_cast<const Target*>(::js::GetFunctionNativeReserved(&args.callee(), slot).toPrivate());
}

/// The one place where the engine calls us, and so the one that no exception passes.
template <class Member, Value (*Body)(const Class&, const Member&, const Call&)>
bool Adapter(JSContext* context, unsigned count, JS::Value* stack) {
    const JS::CallArgs args = JS::CallArgsFromVp(count, stack);
    // What a native makes, errors too, is made of the standard classes of its own realm, which is that of every script
    // that can reach it, as a script's own objects are. Not of the innermost script on the stack: that one may wait
    // for the host, which calls this native for another realm, as when a job of a document from the network that ran
    // inside the user's script calls a native directly.
    const JSAutoRealm inOwn{context, &args.callee()};
    // Called without an object, as `var gf = getField; gf(name)` in a function, it serves the document whose script
    // runs. By its name alone in the document's script it has the document already: the scope gives it.
    JS::Value self = args.thisv();
    JSObject* scope = self.isNullOrUndefined() ? RunningScope() : nullptr;
    if (scope && JS::GetCompartment(scope) == ::js::GetContextCompartment(context)) self.setObject(*scope);
    bool done = false;
    const auto raised = Try([&] {
        const Class& type = Remembered<Class>(args, kClassSlot);
        std::vector<Value> arguments;
        arguments.reserve(count);
        for (unsigned index = 0; index < count; ++index) arguments.push_back(Bridge::Wrap(args[index]));
        const Call call{type, Bridge::Wrap(self), std::move(arguments)};
        try {
            args.rval().set(Bridge::Unwrap(Body(type, Remembered<Member>(args, kMemberSlot), call)));
            // An object of another realm is refused here, whichever native would hand it out.
            done = JS_WrapValue(context, args.rval());
        } catch (const Interrupted&) {
            // The engine knows why.
        }
    });
    if (raised) JS_ReportOutOfMemory(context);
    if (!CallerIsStopped()) return done;
    JS_ClearPendingException(context);
    return false;
}

Value RunMethod(const Class& type, const Method& method, const Call& call) {
    try {
        const ExceptionFrame frame;
        return method.run(call);
    } catch (const Failure& failure) {
        const std::string message = MessageOf(failure.error);
        if (failure.error == Error::NoSuchGlobal) Throw(StrFormat(message, {"global", failure.name}));
        Throw(StrFormat(message, {type.name, method.name}));
    } catch (const Raised&) {
        Throw(MessageOf(Error::OperationFailed));
    }
}

template <Native Property::*Accessor, Error kError>
Value RunAccessor(const Class& type, const Property& property, const Call& call) {
    try {
        const ExceptionFrame frame;
        return (property.*Accessor)(call);
    } catch (const Failure&) {
    } catch (const Raised&) {
        if (type.reportsRaises) Report(Error::OperationFailed);
    }
    Throw(MessageOf(kError));
}

Value RefuseAssignment(const Class&, const Method&, const Call&) { Throw(MessageOf(Error::CannotSet)); }

/// A getter for the function that it remembers.
bool GetRememberedMethod(JSContext*, unsigned count, JS::Value* stack) {
    const JS::CallArgs args = JS::CallArgsFromVp(count, stack);
    args.rval().set(::js::GetFunctionNativeReserved(&args.callee(), kMemberSlot));
    return true;
}

template <class Member>
JSObject* NewFunction(JSNative native, const Class& type, const Member& member, unsigned declaredCount = 0) {
    JSObject* function =
        JS_GetFunctionObject(Check(::js::NewFunctionWithReserved(Context(), native, declaredCount, 0, member.name)));
    ::js::SetFunctionNativeReserved(function, kClassSlot, JS::PrivateValue(const_cast<Class*>(&type)));
    ::js::SetFunctionNativeReserved(function, kMemberSlot, JS::PrivateValue(const_cast<Member*>(&member)));
    return function;
}

void Define(JS::HandleObject object, const Class& type, const Property& property) {
    constexpr JSNative kGet = Adapter<Property, RunAccessor<&Property::get, Error::CannotGet>>;
    constexpr JSNative kSet = Adapter<Property, RunAccessor<&Property::set, Error::CannotSet>>;
    const JS::RootedObject getter{Context(), NewFunction(kGet, type, property)};
    const JS::RootedObject setter{Context(), property.set ? NewFunction(kSet, type, property) : nullptr};
    Check(JS_DefineProperty(Context(), object, property.name, getter, setter, JSPROP_ENUMERATE));
}

void Define(JS::HandleObject object, const Class& type, const Method& method) {
    const JS::RootedObject function{Context(),
                                    NewFunction(Adapter<Method, RunMethod>, type, method, method.declaredCount)};
    if (!type.isScope) {
        Check(JS_DefineProperty(Context(), object, method.name, function, 0));
        return;
    }
    const JS::RootedObject getter{Context(), NewFunction(GetRememberedMethod, type, method)};
    ::js::SetFunctionNativeReserved(getter, kMemberSlot, JS::ObjectValue(*function));
    const JS::RootedObject setter{Context(), NewFunction(Adapter<Method, RefuseAssignment>, type, method)};
    Check(JS_DefineProperty(Context(), object, method.name, getter, setter, 0));
}

/// Makes a member read-only and permanent.
void Seal(JS::HandleObject object, JS::HandleId key) {
    JSContext* context = Context();
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> found{context};
    if (!JS_GetOwnPropertyDescriptorById(context, object, key, &found) || found.isNothing()) {
        return JS_ClearPendingException(context);
    }
    JS::Rooted<JS::PropertyDescriptor> member{context, *found};
    member.get().setConfigurable(false);
    if (member.get().hasWritable()) member.get().setWritable(false);
    if (!JS_DefinePropertyById(context, object, key, member)) JS_ClearPendingException(context);
}

/// Seals the methods and properties of the object's class, and leaves whatever else it holds, which may be the
/// scripts' own data: a variable of `global` stays the script's to change and delete.
void SealClassMembers(const Value& shared, const Class& type) {
    JSContext* context = Context();
    const JS::RootedObject object{context, &Bridge::Unwrap(shared).toObject()};
    JS::RootedId key{context};
    std::vector<const char*> names;
    for (const Method& method : type.methods) names.push_back(method.name);
    for (const Property& property : type.properties) names.push_back(property.name);
    for (const char* memberName : names) {
        JSString* name = JS_AtomizeAndPinString(context, memberName);
        if (!name) {
            JS_ClearPendingException(context);
            continue;
        }
        key = JS::PropertyKey::NonIntAtom(name);
        Seal(object, key);
    }
}

// A member of the root that is sealed as an accessor: its getter keeps the value, and its setter the name.

constexpr size_t kSealedSlot = 0;

bool GetSealedMember(JSContext*, unsigned count, JS::Value* stack) {
    const JS::CallArgs args = JS::CallArgsFromVp(count, stack);
    args.rval().set(::js::GetFunctionNativeReserved(&args.callee(), kSealedSlot));
    return true;
}

/// A document that assigns the name, as its scripts' `var` does, gets a property of its own, as it would for a data
/// member that it inherits: what it defines is its own, while the root keeps its value for everyone else.
bool SetSealedMember(JSContext*, unsigned count, JS::Value* stack) {
    const JS::CallArgs args = JS::CallArgsFromVp(count, stack);
    JSContext* context = Context();
    JS::RootedId key{context};
    // Read before the answer is set, which takes the callee's place.
    const JS::RootedValue name{context, ::js::GetFunctionNativeReserved(&args.callee(), kSealedSlot)};
    const JS::RootedObject receiver{context, args.thisv().isObject() ? &args.thisv().toObject() : nullptr};
    args.rval().setUndefined();
    if (!receiver || receiver == RootGlobal()) return true;
    return JS_ValueToId(context, name, &key) &&
           JS_DefinePropertyById(context, receiver, key, args.get(0), JSPROP_ENUMERATE);
}

JSObject* NewSealedAccessor(JSNative native, const JS::Value& kept) {
    JSFunction* function = ::js::NewFunctionWithReserved(Context(), native, native == SetSealedMember, 0, nullptr);
    if (!function) return nullptr;
    JSObject* object = JS_GetFunctionObject(function);
    ::js::SetFunctionNativeReserved(object, kSealedSlot, kept);
    return object;
}

/// Seals a member of the root. One that may still be redefined becomes an accessor, so that a document's own
/// definition of the name hides it rather than fail; one that cannot, as a `var` of a script file, is made read-only.
void SealRootMember(JS::HandleObject root, const std::u16string& name) {
    JSContext* context = Context();
    JS::RootedId key{context};
    const JS::RootedValue nameValue{context, Bridge::Unwrap(Value::Utf16(name))};
    if (!JS_ValueToId(context, nameValue, &key)) return JS_ClearPendingException(context);
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> found{context};
    if (!JS_GetOwnPropertyDescriptorById(context, root, key, &found) || found.isNothing()) {
        return JS_ClearPendingException(context);
    }
    const JS::PropertyDescriptor& member = *found;
    if (!member.configurable() || !member.hasValue()) return Seal(root, key);
    const JS::RootedObject getter{context, NewSealedAccessor(GetSealedMember, member.value())};
    const JS::RootedObject setter{context, NewSealedAccessor(SetSealedMember, nameValue)};
    const unsigned attributes = JSPROP_PERMANENT | (member.enumerable() ? JSPROP_ENUMERATE : 0);
    if (!getter || !setter || !JS_DefinePropertyById(context, root, key, getter, setter, attributes)) {
        JS_ClearPendingException(context);
    }
}

/// A prototype that every document's objects share takes no new members, which would reach every document.
void SealPrototype(const Value& prototype, const Class& type) {
    SealClassMembers(prototype, type);
    JSContext* context = Context();
    const JS::RootedObject object{context, &Bridge::Unwrap(prototype).toObject()};
    if (type.isScope) {
        const JS::RootedId hidden{context, JS::GetWellKnownSymbolKey(context, JS::SymbolCode::unscopables)};
        Seal(object, hidden);
    }
    JS::ObjectOpResult done;
    if (!JS_PreventExtensions(context, object, done)) JS_ClearPendingException(context);
}

}  // namespace

void SealHostMembers(const std::unordered_set<std::u16string>& names) {
    RealmState& realm = CurrentRealmState();
    realm.sealed = true;
    const JS::RootedObject root{Context(), RootGlobal()};
    for (const std::u16string& name : names) SealRootMember(root, name);
    for (const auto& [shared, type] : realm.hostObjects) SealClassMembers(shared, *type);
    for (const auto& [type, prototype] : realm.prototypes) SealPrototype(prototype, *type);
}

JSObject* RefuseToWrap(JSContext* context, JS::HandleObject, JS::HandleObject) {
    JS_ReportErrorUTF8(context, "%s", MessageOf(Error::OperationFailed).c_str());
    return nullptr;
}

void Fail(Error error, std::string name) { throw Failure{error, std::move(name)}; }

void Stop() { throw Interrupted{}; }

void Report(Error error) { ReportAtCaller(MessageOf(error)); }

std::optional<Value> Attempt(const std::function<Value()>& code) {
    // Code that the host runs by reading a value, at the end too, is watched as any script is.
    std::optional<RunScope> watched;
    if (!ScriptIsRunning()) watched.emplace();
    try {
        return code();
    } catch (const Interrupted&) {
        ReportPendingException();
        return std::nullopt;
    }
}

bool Call::IsSelfAlive() const { return !owner_.isAlive || owner_.isAlive(self_); }

std::any* DatumOf(JSObject* object) {
    return JS::GetClass(object) == &kHolder ? JS::GetMaybePtrFromReservedSlot<std::any>(object, kDatumSlot) : nullptr;
}

Value NewSingleObject(const Class& type) {
    JSContext* context = Context();
    const JS::RootedObject parent{context, type.isScope ? RootGlobal() : Check(JS::GetRealmObjectPrototype(context))};
    const JS::RootedObject object{context, Check(JS_NewObjectWithGivenProto(context, nullptr, parent))};

    const JS::RootedId tag{context, JS::GetWellKnownSymbolKey(context, JS::SymbolCode::toStringTag)};
    Check(JS_DefinePropertyById(context, object, tag, Bridge::Unwrap(type.name), JSPROP_READONLY));
    if (type.isScope) {
        // Every name that a script finds in its object is looked for here too. Found at once, it hides nothing.
        const JS::RootedId hidden{context, JS::GetWellKnownSymbolKey(context, JS::SymbolCode::unscopables)};
        Check(JS_DefinePropertyById(context, object, hidden, JS::UndefinedHandleValue, JSPROP_READONLY));
    }
    for (const Property& property : type.properties) Define(object, type, property);
    for (const Method& method : type.methods) Define(object, type, method);
    // A document's own object is its own.
    if (!type.isScope) CurrentRealmState().hostObjects.emplace_back(WrapObject(object), &type);
    return WrapObject(object);
}

Value NewObject(const Class& type, std::any datum) {
    // Of the realm that asks, as are the objects.
    RealmState& realm = CurrentRealmState();
    Value& shared = realm.prototypes[&type];
    if (shared.isUndefined()) {
        shared = NewSingleObject(type);
        if (realm.sealed) SealPrototype(shared, type);
    }
    const JS::RootedObject prototype{Context(), &Bridge::Unwrap(shared).toObject()};

    JSObject* object = Check(JS_NewObjectWithGivenProto(Context(), &kHolder, prototype));
    JS::SetReservedSlot(object, kDatumSlot, JS::PrivateValue(new std::any{std::move(datum)}));
    return WrapObject(object);
}

Value NewProxy(const Value& target, const Class& traps) {
    // Not by name: a script may have given "Proxy" another meaning.
    JS::RootedObject constructor{Context()};
    Check(JS_GetClassObject(Context(), JSProto_Proxy, &constructor));
    return WrapObject(constructor).Construct({target, NewObject(traps)});
}

void DefineOnRoot(const char* name, const Value& value, Enumerable enumerable) {
    const JS::RootedObject root{Context(), RootGlobal()};
    const unsigned attributes = enumerable == Enumerable::Yes ? JSPROP_ENUMERATE : 0;
    JS::RootedValue member{Context(), Bridge::Unwrap(value)};
    Check(JS_WrapValue(Context(), &member) && JS_DefineProperty(Context(), root, name, member, attributes));
}

}  // namespace folivo::forms::js
