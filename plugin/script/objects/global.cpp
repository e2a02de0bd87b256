// `global`: the variables that all documents share, and that may outlive the run.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "platform/text/code_page.h"
#include "plugin/core/base/files.h"
#include "plugin/core/base/strings.h"
#include "plugin/script/context/script_files.h"
#include "plugin/script/events/event_record.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/objects.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;

/// Names that are the store's own methods, not variables.
constexpr std::string_view kMethodNames[] = {"setPersistent", "publish", "subscribe"};

/// The values that are written must together be shorter than this.
constexpr size_t kPersistentBudget = 0x8000;

struct Subscriber {
    Value self, function;
};

struct Variable {
    Value key;
    /// The order of creation.
    uint64_t serial = 0;
    bool persistent = false;
    bool published = false;
    std::vector<Subscriber> subscribers;
};

/// Reflect's functions in one realm, as they were before any of its scripts ran.
struct Reflection {
    Value set, defineProperty;
};

/// The `global` of one realm.
struct Globals {
    /// Holds the methods and the values. Scripts see it through a proxy, which tells us of each change.
    Value store;
    Reflection reflect;
    std::unordered_map<std::u16string, Variable> variables;
    uint64_t created = 0;
};

/// Those of the local documents and the script files, and those of each origin on the network, whose documents share
/// them in their realm.
Globals gGlobals;
std::map<std::string, Globals> gOrigins;

/// Where each origin's persistent variables are kept from one run to the next, beside those of the local documents:
/// an object of JSON, by origin, of objects by name.
std::optional<std::filesystem::path> OriginsFile() {
    std::optional<std::filesystem::path> file = JSPersistentFile();
    if (file) file->replace_filename("glob-origins.json");
    return file;
}

std::vector<Value> KeysOf(const Value& object) {
    return js::RootObject().get("Object").get("keys").Invoke({}, {object}).elements();
}

/// What the file of origins held, once read. It lives as long as the globals above rather than as a static of the
/// function that reads it, whose end would come before theirs: the globals are written out, which reads it, as the
/// engine stops, and a viewer that stops at the program's exit would otherwise find it gone.
Value gPersistedOrigins;

/// What the file held, read once into the local realm; an empty object when it holds nothing sound.
const Value& PersistedOrigins() {
    Value& read = gPersistedOrigins;
    if (read.isObject()) return read;
    const std::optional<std::filesystem::path> file = OriginsFile();
    const std::optional<std::string> text = file ? FileRead(*file) : std::nullopt;
    std::optional<Value> parsed;
    if (text && !text->empty()) {
        parsed = js::Attempt([&] { return js::RootObject().get("JSON").get("parse").Invoke({}, {Utf8Value(*text)}); });
    }
    read = parsed && parsed->isObject() ? *parsed : js::RootObject().get("Object").Construct({});
    return read;
}

/// What the documents of the origin made persistent in an earlier run, by name: strings, numbers and booleans alone,
/// which any realm may take.
std::vector<std::pair<Value, Value>> PersistedFor(const std::string& origin) {
    const js::RealmScope local{""};
    const Value kept = PersistedOrigins().get(Utf8Value(origin));
    std::vector<std::pair<Value, Value>> variables;
    if (!kept.isObject()) return variables;
    for (const Value& name : KeysOf(kept)) {
        const Value value = kept.get(name);
        if (value.isString() || value.isNumber() || value.isBoolean()) variables.emplace_back(name, value);
    }
    return variables;
}

/// Those of the realm whose script calls.
Globals& RealmGlobals() {
    const std::string& realm = js::CurrentRealm();
    return realm.empty() ? gGlobals : gOrigins[realm];
}

/// Symbols and the methods make no variable.
bool IsMethodName(const Value& key) { return !key.isString() || std::ranges::count(kMethodNames, key.text()) > 0; }

/// Good until the next script code runs.
Variable& RequireVariable(Globals& globals, const Value& name, js::Error error) {
    const auto found = globals.variables.find(name.utf16());
    if (found == globals.variables.end()) js::Fail(error, Utf8Of(name));
    return found->second;
}

bool Tell(const Globals& globals, const Subscriber& subscriber, const Value& key) {
    return js::Attempt([&] { return subscriber.function.Invoke(subscriber.self, {globals.store.get(key)}); })
        .has_value();
}

/// Takes a copy, because subscribers may subscribe, and may delete the variable.
void TellSubscribers(const Globals& globals, Variable variable) {  // NOLINT(performance-unnecessary-value-param)
    for (const Subscriber& subscriber : variable.subscribers) Tell(globals, subscriber, variable.key);
}

void SetPersistent(const Call& call) {
    call.RequireCount(2);
    RequireVariable(RealmGlobals(), call[0], js::Error::OperationFailed).persistent = call[1].boolean();
}

void Publish(const Call& call) {
    call.RequireCount(1);
    Globals& globals = RealmGlobals();
    Variable& variable = RequireVariable(globals, call[0], js::Error::NoSuchGlobal);
    variable.published = true;
    TellSubscribers(globals, variable);
}

void Subscribe(const Call& call) {
    call.RequireCount(3);
    js::Require(call[2].isFunction(), js::Error::InvalidArguments);
    Globals& globals = RealmGlobals();
    Variable& variable = RequireVariable(globals, call[1], js::Error::NoSuchGlobal);
    const Subscriber subscriber{call[0], call[2]};
    variable.subscribers.push_back(subscriber);
    if (variable.published && !Tell(globals, subscriber, call[1])) js::Stop();
}

const js::Method kMethods[] = {
    {"setPersistent", 2, SetPersistent},
    {"publish", 1, Publish},
    {"subscribe", 3, Subscribe},
};

/// Assignments come here too.
bool OnDefine(const Call& call) {
    Globals& globals = RealmGlobals();
    const Value key = call[1];
    if (!globals.reflect.defineProperty.Invoke({}, {globals.store, key, call[2]}).boolean()) return false;
    if (IsMethodName(key)) return true;
    const Variable& variable = globals.variables.try_emplace(key.utf16(), key, globals.created++).first->second;
    if (variable.published) TellSubscribers(globals, variable);
    return true;
}

bool OnDelete(const Call& call) {
    Globals& globals = RealmGlobals();
    const bool gone = globals.store.Delete(call[1]);
    if (gone && !IsMethodName(call[1])) globals.variables.erase(call[1].utf16());
    return gone;
}

const js::Method kTraps[] = {{"defineProperty", 3, OnDefine}, {"deleteProperty", 2, OnDelete}};

const js::Class kGlobalClass{.name = "JSGlobal", .methods = kMethods};
const js::Class kTrapsClass{.name = "JSGlobal", .methods = kTraps};

/// In ASCII, whatever it holds.
std::string StringLiteral(std::u16string_view text) {
    std::string literal = "\"";
    for (const char16_t c : text) {
        switch (c) {
            case u'\\': literal += "\\\\"; break;
            case u'"': literal += "\\\""; break;
            case u'\r': literal += "\\r"; break;
            case u'\n': literal += "\\n"; break;
            default: literal += StrFormat(c >= u' ' && c <= u'~' ? "%c" : "\\u%04x", {c});
        }
    }
    return literal + '"';
}

bool IsIdentifier(std::u16string_view name) {
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto isLetter = [](char16_t c) {
        return c == u'_' || c == u'$' || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
    };
    return !name.empty() && isLetter(name[0]) &&
           std::ranges::all_of(name, [&](char16_t c) { return isLetter(c) || isDigit(c); });
}

/// The script that makes the variables again.
std::string PersistentScript(const std::vector<Variable>& variables) {
    std::string script;
    size_t used = 0;
    for (const Variable& variable : variables) {
        const Value value = js::Attempt([&] { return gGlobals.store.get(variable.key); });
        if (!value.isString() && !value.isNumber() && !value.isBoolean()) continue;
        const std::u16string text = value.utf16();
        used += text.size();
        if (used >= kPersistentBudget) break;

        const std::u16string name = variable.key.utf16();
        const std::string member = IsIdentifier(name) ? "." + platform::ToUtf8(name) : "[" + StringLiteral(name) + "]";
        script += StrFormat("global%s = %s;\nglobal.setPersistent(%s, true);\n",
                            {member, value.isString() ? StringLiteral(text) : value.text(), StringLiteral(name)});
    }
    return script;
}

/// The text of each origin's persistent variables, as JSON, with those of the origins whose documents did not run. The
/// values are read as they lie, without running any code of the origin's.
std::string OriginsText() {
    std::map<std::u16string, std::string> entries;
    const Value& persisted = PersistedOrigins();
    const Value stringify = js::RootObject().get("JSON").get("stringify");
    for (const Value& origin : KeysOf(persisted)) {
        entries[origin.utf16()] = Utf8Of(stringify.Invoke({}, {persisted.get(origin)}));
    }
    for (const auto& [origin, globals] : gOrigins) {
        std::vector<const Variable*> persistent;
        for (const auto& [name, variable] : globals.variables) {
            if (variable.persistent) persistent.push_back(&variable);
        }
        std::ranges::sort(persistent, {}, &Variable::serial);
        std::string members;
        size_t used = 0;
        for (const Variable* variable : persistent) {
            const Value value = js::Attempt([&] { return globals.store.ownData(variable->key); }).value_or(Value{});
            const bool isNumber = value.isNumber() && std::isfinite(value.number());
            if (!value.isString() && !isNumber && !value.isBoolean()) continue;
            const std::u16string text = value.utf16();
            if ((used += text.size()) >= kPersistentBudget) break;
            if (!members.empty()) members += ',';
            members +=
                StringLiteral(variable->key.utf16()) + ':' + (value.isString() ? StringLiteral(text) : value.text());
        }
        const std::u16string key = platform::FromUtf8(origin);
        if (members.empty()) {
            entries.erase(key);
        } else {
            entries[key] = '{' + members + '}';
        }
    }
    std::string text;
    for (const auto& [origin, members] : entries) {
        text += (text.empty() ? "{" : ",\n") + StringLiteral(origin) + ':' + members;
    }
    return text.empty() ? "{}\n" : text + "}\n";
}

/// A failure leaves the old file as it was.
void ReplaceFile(const std::filesystem::path& path, std::string_view content) {
    const auto draft = std::filesystem::path{path} += ".new";
    std::error_code error;
    create_directories(path.parent_path(), error);
    std::ofstream out{draft, std::ios::binary};
    out << content;
    out.close();
    if (out) rename(draft, path, error);
    remove(draft, error);
}

}  // namespace

void GlobalDefine() {
    const std::string realm = js::CurrentRealm();
    // The local realm's is made first, by a new engine.
    if (realm.empty()) gOrigins.clear();
    Globals& globals = realm.empty() ? gGlobals : gOrigins[realm];
    const Value reflect = js::RootObject().get("Reflect");
    globals = {.store = js::NewSingleObject(kGlobalClass),
               .reflect = {.set = reflect.get("set"), .defineProperty = reflect.get("defineProperty")}};
    if (!realm.empty()) {
        for (const auto& [name, value] : PersistedFor(realm)) {
            if (!globals.reflect.set.Invoke({}, {globals.store, name, value}).boolean()) continue;
            Variable& variable = globals.variables.try_emplace(name.utf16(), name, globals.created++).first->second;
            variable.persistent = true;
        }
    }
    js::DefineOnRoot("global", js::NewProxy(globals.store, kTrapsClass), js::Enumerable::Yes);
}

void GlobalDropDocSubscriptions(const Value& docObject) {
    const auto drop = [&](Globals& globals) {
        for (auto& [name, variable] : globals.variables) {
            std::erase_if(variable.subscribers,
                          [&](const Subscriber& one) { return one.self.isSameObject(docObject); });
        }
    };
    drop(gGlobals);
    for (auto& [origin, globals] : gOrigins) drop(globals);
}

void GlobalWritePersistent() {
    std::vector<Variable> persistent;
    for (auto& [name, variable] : std::exchange(gGlobals.variables, {})) {
        if (variable.persistent) persistent.push_back(std::move(variable));
    }
    std::ranges::sort(persistent, {}, &Variable::serial);
    const auto file = JSPersistentFile();
    if (file && !persistent.empty()) ReplaceFile(*file, PersistentScript(persistent));
    std::error_code absent;
    if (const auto origins = OriginsFile(); origins && (!gOrigins.empty() || exists(*origins, absent))) {
        ReplaceFile(*origins, OriginsText());
    }
}

}  // namespace folivo::forms
