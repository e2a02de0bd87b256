// The engine: one context, one root object, and the running of scripts. It knows nothing of documents.
#pragma once

#include <chrono>

#include "plugin/script/engine/value.h"

namespace folivo::forms::js {

struct ScriptError {
    /// Empty unless the script is a file. In UTF-8.
    std::string file;
    int32_t line = 0;
    /// In UTF-8, since it may show field data.
    std::string message;
    /// Of a syntax error: where in the line the offending token starts, and how much of the line is left from there.
    int32_t column = 0, restOfLine = 0;
};

/// What the engine asks of its owner. Raises are dropped.
struct Supervisor {
    void (*report)(const ScriptError& error);
    /// Asked many times a second while a script runs. False stops it, and the scripts that are waiting for it.
    bool (*mayContinue)();
};

/// Answers whether the engine now runs.
bool StartEngine(const Supervisor& supervisor);
bool EngineIsStarted();
/// Every Value becomes `undefined`. Does nothing while a script is running.
void StopEngine();
void CollectGarbage();
/// The bytes that the collected heap holds.
size_t HeapSize();

/// While it lives, the host's code works in one realm: that of the local documents and the script files (the empty
/// name), or that of an origin on the network, made at its first use with nothing but the standard classes. There
/// its scripts run from the host, and the objects that natives make belong to it. Realms share no object: a value
/// that one of them would hand another is refused, strings and numbers aside.
class RealmScope {
public:
    explicit RealmScope(const std::string& name);
    RealmScope(const RealmScope&) = delete;
    RealmScope& operator=(const RealmScope&) = delete;
    ~RealmScope();

    /// Whether the realm was made just now, and so holds none of the host's objects yet.
    bool isNew() const { return isNew_; }

private:
    void* previous_ = nullptr;
    bool isNew_ = false;
};
/// The name of the realm in which code now works.
const std::string& CurrentRealm();
/// The names of the realms that have been made, sorted: the local one's, which is empty, first.
std::vector<std::string> RealmNames();

/// The global object of the realm in which code now works.
Value RootObject();
/// The engine's own pointers, for other plug-ins.
void* RawContext();
void* RawObject(const Value& object);

struct Source {
    std::u16string text;
    /// The file's name in UTF-8.
    std::string file = {};
    int32_t firstLine = 1;
};

/// Where a script's declarations go.
enum class Scope {
    Root,
    /// To the object that it runs in, as in a `with` statement, whose prototypes hold the root object.
    Object,
    /// Likewise, but `let`, `const` and `class` last for one run, so that there can be another.
    ObjectEachRun,
};

/// A compiled script; null when there is none.
using Script = std::shared_ptr<const struct CompiledScript>;

/// The first syntax error, which is not reported.
std::optional<ScriptError> FindSyntaxError(const Source& source);
/// Reports a syntax error. A source that was compiled lately is not compiled again: it gives the same script, or
/// reports the same error once more.
Script Compile(const Source& source, Scope scope);
/// Lets go of every script that Compile keeps for texts that come again.
void ForgetCompiledTexts();
/// Runs a script, one of an object scope in `self`. Nothing when it threw, which is reported, or was stopped.
std::optional<Value> Run(const Script& script, const Value& self = {});
bool ScriptIsRunning();
/// How long the outermost script has been running; zero when none is.
std::chrono::milliseconds RunTime();
/// How many runs have been stopped since the engine started: for their time, at the user's word, or for memory.
size_t RunsStopped();

}  // namespace folivo::forms::js
