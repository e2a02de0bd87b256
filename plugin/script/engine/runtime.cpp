#include "plugin/script/engine/runtime.h"

#include <js/CompilationAndEvaluation.h>
#include <js/ContextOptions.h>
#include <js/Exception.h>
#include <js/Initialization.h>
#include <js/Realm.h>
#include <js/SourceText.h>
#include <js/WrapperCallbacks.h>
#include <js/experimental/JSStencil.h>
#include <jsfriendapi.h>

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "plugin/core/base/strings.h"
#include "plugin/script/engine/bridge.h"
#include "plugin/script/engine/helper_thread.h"
#include "plugin/script/engine/memory_bound.h"
#include "plugin/script/engine/self_hosted.h"
#include "plugin/script/engine/watchdog.h"

namespace folivo::forms::js {

/// What compiling gave, which each realm that runs it makes its own code of.
struct CompiledScript {
    CompiledScript(already_AddRefed<JS::Stencil> compiled, Scope where);
    CompiledScript(const CompiledScript&) = delete;
    CompiledScript& operator=(const CompiledScript&) = delete;
    ~CompiledScript();

    /// Null once its engine has stopped, since the engine cannot end while one is held: a script that still has one
    /// was compiled by the engine that runs.
    mutable RefPtr<JS::Stencil> stencil;
    Scope scope;
};

namespace {

constexpr size_t kMegabyte = 1 << 20;
/// Leaves most of the thread's stack to the natives and the host.
constexpr size_t kStackQuota = 2 * kMegabyte;
/// How deep scripts may run inside one another.
constexpr size_t kMaxNesting = 64;

// The engine collects without end as it nears its own limit, so that limit is far off and scripts are stopped at ours.
constexpr uint32_t kEngineHeapLimit = 2048 * kMegabyte;
constexpr size_t kHeapLimit = 256 * kMegabyte;
/// What a script may add to a heap that an earlier one left full.
constexpr size_t kHeapReserve = 32 * kMegabyte;

/// How much compiled code is kept for texts that come again: event scripts run at every key, format and pass.
constexpr size_t kKeptScripts = 1024;
constexpr size_t kKeptCodeUnits = 4 * kMegabyte;

/// How often a function is called, or a loop goes round, before the engine's second interpreter takes it over, which
/// compiles a piece of code for each kind of operand that an operation meets; the function itself is compiled at five
/// times as many.
constexpr uint32_t kInterpretedRuns = 200;

constexpr JSClass kRootClass{"Global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};
constexpr JSWrapObjectCallbacks kWrapCallbacks{RefuseToWrap, nullptr};

/// What decides what a compilation gives.
struct SourceKey {
    std::u16string text;
    std::string file;
    int32_t firstLine;
    Scope scope;

    bool operator==(const SourceKey&) const = default;
};

struct SourceKeyHash {
    size_t operator()(const SourceKey& key) const {
        return std::hash<std::u16string>{}(key.text) ^ std::hash<std::string>{}(key.file) ^
               (static_cast<size_t>(key.firstLine) << 2 | static_cast<size_t>(key.scope));
    }
};

/// A compilation's outcome: the script, or what was wrong with the text.
struct Compiled {
    Script script;
    std::optional<ScriptError> error;
};

/// Hears of the exceptions of promise jobs, which have no caller.
struct JobErrorReporter final : ::js::ScriptEnvironmentPreparer {
    void invoke(JS::HandleObject global, Closure& closure) override {
        const JSAutoRealm in{Context(), global};
        if (!closure(Context())) ReportPendingException();
    }
};

struct Engine {
    explicit Engine(JSContext* made) : context(made, JS_DestroyContext) {}
    ~Engine() {
        for (const CompiledScript* script : scripts) script->stencil = nullptr;
        if (root.initialized()) JS::LeaveRealm(context.get(), nullptr);
    }

    JobErrorReporter jobErrorReporter;
    std::unique_ptr<JSContext, void (*)(JSContext*)> context;
    /// The global object of the local documents and the script files.
    JS::PersistentRootedObject root;
    /// Declared after the context, so that they are destroyed before it: the compiled scripts need it to free them.
    std::unordered_map<SourceKey, Compiled, SourceKeyHash> compiled;
    size_t compiledCodeUnits = 0;
    /// The code that each realm made of a compiled script, which lasts as long as the script. Local documents and the
    /// script files share the root's realm; a realm with a root of its own would make its own code of the same script.
    std::unordered_map<JS::Realm*, std::unordered_map<const CompiledScript*, JS::PersistentRootedScript>> instances;
    /// The root's realm, and one for each origin on the network that has had a document: each lives as long as the
    /// engine, so that an origin's later documents find what its earlier ones left.
    std::unordered_map<JS::Realm*, std::unique_ptr<RealmState>> realms;
    std::unordered_map<std::string, JS::Realm*> realmsByName;
    /// Every compiled script that is still held, here or by anyone.
    std::unordered_set<const CompiledScript*> scripts;
    /// The objects that the runs in progress run in, innermost last.
    std::vector<const Value*> scopes;
    Supervisor supervisor{};
    size_t heapLimit = kHeapLimit;
    /// The number of runs in progress, and how many of the outermost ones have been told to stop.
    size_t depth = 0, stoppedDepth = 0;
    /// Of the outermost run.
    std::chrono::steady_clock::time_point started;
    std::optional<MemoryBound> memory;
    /// What the process held as the engine started, from which the bound on scripts' memory counts.
    size_t memoryBase = MemoryBound::ProcessBytes();
    size_t runsStopped = 0;
    Watchdog watchdog{[this] { JS_RequestInterruptCallback(context.get()); }};
};

Engine* gEngine = nullptr;

/// The library starts once in a process, and must be shut down before that ends.
struct Library {
    Library() {
        // Before the first context, which starts the engine's own threads unless it is given one.
        if (ready) helper.emplace();
    }
    ~Library() {
        delete std::exchange(gEngine, nullptr);
        if (ready) JS_ShutDown();
    }

    bool ready = JS_Init();
    std::optional<HelperThread> helper;
};

void Deliver(const ScriptError& error) {
    BestEffort([&] { gEngine->supervisor.report(error); });
}

bool MemoryIsExhausted() {
    const bool heapIsFull = HeapSize() > gEngine->heapLimit;
    if (!heapIsFull && !gEngine->memory->isNear()) return false;
    CollectGarbage();
    // Without the margin, a script that lives just below the limit would be collected at every tick.
    return HeapSize() > gEngine->heapLimit - kHeapReserve / 2 || gEngine->memory->isNear();
}

bool OnInterrupt(JSContext* context) {
    if (gEngine->depth == 0) return true;
    // The supervisor may ask the user, and meanwhile timers run scripts.
    const bool wasDisabled = JS_DisableInterruptCallback(context);
    const bool goOn = TryOr(true, [] {
        if (!MemoryIsExhausted()) return gEngine->supervisor.mayContinue();
        ReportAtCaller("out of memory");
        return false;
    });
    JS_ResetInterruptCallback(context, wasDisabled);
    if (!goOn) {
        gEngine->stoppedDepth = gEngine->depth;
        ++gEngine->runsStopped;
    }
    return goOn;
}

/// A global object in a compartment of its own, whose standard classes are made as scripts first name them.
JSObject* NewRealm(Engine& engine, const std::string& name) {
    JSContext* context = engine.context.get();
    JSObject* global = JS_NewGlobalObject(context, &kRootClass, nullptr, JS::FireOnNewGlobalHook, JS::RealmOptions{});
    if (!global) return nullptr;
    JS::Realm* realm = JS::GetObjectRealmOrNull(global);
    auto state = std::make_unique<RealmState>();
    state->name = name;
    state->global.init(context, global);
    engine.realms.emplace(realm, std::move(state));
    engine.realmsByName[name] = realm;
    return global;
}

bool SetUp(Engine& engine) {
    JSContext* context = engine.context.get();
    JS_SetNativeStackQuota(context, kStackQuota);
    // No form needs WebAssembly, whose compilation waited for ever for a thread that never took it, and whose promise
    // was answered at whichever run came next, another document's too.
    JS::ContextOptionsRef(context).setWasm(false);
    // A form's scripts are short and most run a few times, and each collection throws away what was compiled of the
    // shipped ones. Compiling makes code memory writable and then executable again, two calls to the system for each
    // piece: only code that has run this often is compiled, so that a loop still is within a millisecond.
    JS_SetGlobalJitCompilerOption(context, JSJITCOMPILER_BASELINE_INTERPRETER_WARMUP_TRIGGER, kInterpretedRuns);
    JS_SetGlobalJitCompilerOption(context, JSJITCOMPILER_BASELINE_WARMUP_TRIGGER, kInterpretedRuns * 5);
    ::js::SetScriptEnvironmentPreparer(context, &engine.jobErrorReporter);
    // The engine's own scripts as the build compiled them: decoding them costs a third of compiling them.
    JS::SetProcessBuildIdOp(EngineBuildId);
    if (!::js::UseInternalJobQueues(context) || !JS::InitSelfHostedCode(context, SelfHostedCode())) return false;

    JS_SetWrapObjectCallbacks(context, &kWrapCallbacks);
    JSObject* root = NewRealm(engine, "");
    if (!root) return false;
    engine.root.init(context, root);
    JS::EnterRealm(context, root);
    return JS_AddInterruptCallback(context, OnInterrupt);
}

/// Where a script is. Code that eval or new Function made is named after the script that called them, as in
/// "a.js line 3 > eval" (and " line 3 > Function" for a script that is no file): it is that script, at that line.
struct Location {
    std::string file;
    int32_t line = 0;
    bool introduced = false;
};

Location LocationOf(std::string_view file, int32_t line) {
    constexpr std::string_view kLine = " line ", kIntroduced = " > ";
    for (size_t at = file.find(kLine); at != file.npos; at = file.find(kLine, at + 1)) {
        const std::string_view rest = file.substr(at + kLine.size());
        const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        if (digits == 0 || !rest.substr(digits).starts_with(kIntroduced)) continue;
        return {std::string{file.substr(0, at)}, StrToInt(rest.substr(0, digits)), true};
    }
    return {std::string{file}, line};
}

std::optional<ScriptError> TakePendingException() {
    JSContext* context = Context();
    // Whatever failed to allocate has no place to tell.
    if (JS_IsThrowingOutOfMemory(context)) {
        JS_ClearPendingException(context);
        ++gEngine->runsStopped;
        return ScriptError{.message = "out of memory"};
    }
    JS::ExceptionStack exception{context};
    if (!JS_IsExceptionPending(context) || !JS::StealPendingExceptionStack(context, &exception)) return std::nullopt;

    JS::ErrorReportBuilder builder{context};
    const bool described = builder.init(context, exception, JS::ErrorReportBuilder::WithSideEffects);
    JS_ClearPendingException(context);
    if (!described) return ScriptError{.message = "uncaught exception"};

    // "TypeError: " says something; "Error: ", which our own errors would get, does not.
    const JSErrorReport& report = *builder.report();
    const char* message = report.exnType == JSEXN_ERR ? report.message().c_str() : builder.toStringResult().c_str();
    Location location = LocationOf(report.filename ? report.filename : "", static_cast<int32_t>(report.lineno));
    // A column of the called text would point into the caller's line.
    const bool inLine = !location.introduced && report.linebuf();
    return ScriptError{
        .file = std::move(location.file),
        .line = location.line,
        .message = message ? message : "",
        .column = inLine ? static_cast<int32_t>(report.column) : 0,
        .restOfLine = inLine ? static_cast<int32_t>(report.linebufLength() - report.tokenOffset()) : 0,
    };
}

/// Code that any realm can make its own. A script of an object scope runs in the object, as in a `with`, so that its
/// top-level `var` and `function` become the object's and the names of the object's prototypes are found behind them.
/// Null with the exception pending.
already_AddRefed<JS::Stencil> CompileText(std::u16string_view text, const Source& source, Scope scope,
                                          bool strict = false) {
    const std::string& file = source.file;
    JS::CompileOptions options{Context()};
    options.setFileAndLine(file.c_str(), source.firstLine).setNonSyntacticScope(scope != Scope::Root);
    if (strict) options.setForceStrictMode();
    JS::SourceText<char16_t> units;
    if (!units.init(Context(), text.data(), text.size(), JS::SourceOwnership::Borrowed)) return nullptr;
    return JS::CompileGlobalScriptToStencil(Context(), options, units);
}

/// Whether the directives at the start of a text that compiles make it strict code: then a `with` statement after it
/// does not compile. The directive is these very characters, without escapes.
bool IsStrict(const Source& source, Scope scope) {
    if (source.text.find(u"use strict") == std::u16string::npos) return false;
    const bool strict = !RefPtr{CompileText(source.text + u"\n;with ({});", source, scope)};
    JS_ClearPendingException(Context());
    return strict;
}

/// In one pass over the text, which may be long.
bool MayDeclareLexically(std::u16string_view text) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != u'l' && text[at] != u'c') continue;
        const std::u16string_view rest = text.substr(at);
        if (rest.starts_with(u"let") || rest.starts_with(u"const") || rest.starts_with(u"class")) return true;
    }
    return false;
}

/// The script's code in the current realm. Null with the exception pending.
JSScript* CodeHere(const CompiledScript& script) {
    auto& kept = gEngine->instances[JS::GetCurrentRealmOrNull(Context())];
    if (const auto found = kept.find(&script); found != kept.end()) return found->second;
    JSScript* code = JS::InstantiateGlobalStencil(Context(), JS::InstantiateOptions{}, script.stencil);
    return code ? kept.try_emplace(&script, Context(), code).first->second.get() : nullptr;
}

/// Reports what the script threw while still in its realm, which alone may hold the exception.
bool Execute(const CompiledScript& script, const Value& self, JS::MutableHandleValue result) {
    JSContext* context = Context();
    if (script.scope == Scope::Root) {
        const JS::RootedScript code{context, CodeHere(script)};
        if (code && JS_ExecuteScript(context, code, result)) return true;
        ReportPendingException();
        return false;
    }
    if (!self.isObject()) return false;
    const JS::RootedObject scope{context, &Bridge::Unwrap(self).toObject()};
    // The realm of the object, whose root is behind it.
    const JSAutoRealm in{context, scope};
    const JS::RootedScript code{context, CodeHere(script)};
    JS::RootedObjectVector chain{context};
    if (code && chain.append(scope) && JS_ExecuteScript(context, chain, code, result)) return true;
    ReportPendingException();
    return false;
}

}  // namespace

CompiledScript::CompiledScript(already_AddRefed<JS::Stencil> compiled, Scope where) : stencil(compiled), scope(where) {
    gEngine->scripts.insert(this);
}

CompiledScript::~CompiledScript() {
    if (!gEngine || !stencil) return;
    gEngine->scripts.erase(this);
    for (auto& [realm, made] : gEngine->instances) made.erase(this);
}

RunScope::RunScope() {
    Context();  // raises without an engine
    if (gEngine->depth++ > 0) {
        // Without room to put them aside, the outer runs' jobs run with this one's.
        if (!ownJobs_.emplace().init(Context())) {
            ownJobs_.reset();
            JS_ClearPendingException(Context());
        }
        return;
    }
    gEngine->heapLimit = std::max(kHeapLimit, HeapSize() + kHeapReserve);
    gEngine->started = std::chrono::steady_clock::now();
    gEngine->memory.emplace(gEngine->memoryBase);
    gEngine->watchdog.Arm();
}

RunScope::~RunScope() {
    if (ownJobs_) {
        ownJobs_->runJobs();
    } else if (gEngine->depth == 1) {
        ::js::RunJobs(Context());
    }
    gEngine->stoppedDepth = std::min(gEngine->stoppedDepth, --gEngine->depth);
    if (gEngine->depth > 0) return;
    gEngine->watchdog.Disarm();
    gEngine->memory.reset();
    JS_MaybeGC(Context());
}

size_t RunsStopped() { return gEngine ? gEngine->runsStopped : 0; }

std::chrono::milliseconds RunTime() {
    if (!ScriptIsRunning()) return {};
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gEngine->started);
}

bool StartEngine(const Supervisor& supervisor) {
    if (gEngine) return true;
    static const Library library;
    JSContext* context = library.ready ? JS_NewContext(kEngineHeapLimit) : nullptr;
    if (!context) return false;

    auto engine = std::make_unique<Engine>(context);
    engine->supervisor = supervisor;
    if (SetUp(*engine)) gEngine = engine.release();
    return EngineIsStarted();
}

bool EngineIsStarted() { return gEngine != nullptr; }

void StopEngine() {
    if (!ScriptIsRunning()) delete std::exchange(gEngine, nullptr);
}

void CollectGarbage() { JS_GC(Context()); }

size_t HeapSize() { return JS_GetGCParameter(Context(), JSGC_BYTES); }

JSContext* Context() {
    if (!gEngine) Raise(kErrGeneral);
    return gEngine->context.get();
}

JSObject* RunningScope() {
    return gEngine && !gEngine->scopes.empty() ? &Bridge::Unwrap(*gEngine->scopes.back()).toObject() : nullptr;
}

JSObject* RootGlobal() { return CurrentRealmState().global; }

RealmState& CurrentRealmState() {
    const auto found = gEngine->realms.find(JS::GetCurrentRealmOrNull(Context()));
    return *(found != gEngine->realms.end() ? found : gEngine->realms.find(JS::GetObjectRealmOrNull(gEngine->root)))
                ->second;
}

const std::string& CurrentRealm() { return CurrentRealmState().name; }

std::vector<std::string> RealmNames() {
    std::vector<std::string> names;
    for (const auto& [name, realm] : gEngine->realmsByName) names.push_back(name);
    std::ranges::sort(names);
    return names;
}

RealmScope::RealmScope(const std::string& name) {
    JSContext* context = Context();
    const auto known = gEngine->realmsByName.find(name);
    JSObject* global = known != gEngine->realmsByName.end() ? gEngine->realms.at(known->second)->global.get()
                                                            : NewRealm(*gEngine, name);
    isNew_ = known == gEngine->realmsByName.end();
    previous_ = JS::EnterRealm(context, Check(global));
}

RealmScope::~RealmScope() {
    if (gEngine) JS::LeaveRealm(Context(), static_cast<JS::Realm*>(previous_));
}

Value RootObject() { return WrapObject(RootGlobal()); }
void* RawContext() { return Context(); }
void* RawObject(const Value& object) { return object.isObject() ? &Bridge::Unwrap(object).toObject() : nullptr; }

void ReportPendingException() {
    if (const auto error = TakePendingException()) Deliver(*error);
}

void ReportAtCaller(std::string message) {
    JS::AutoFilename file;
    unsigned line = 0;
    const bool known = JS::DescribeScriptedCaller(Context(), &file, &line) && file.get();
    Location location = LocationOf(known ? file.get() : "", static_cast<int32_t>(line));
    Deliver({std::move(location.file), location.line, std::move(message)});
}

bool CallerIsStopped() { return ScriptIsRunning() && gEngine->depth <= gEngine->stoppedDepth; }
bool ScriptIsRunning() { return gEngine && gEngine->depth > 0; }

std::optional<ScriptError> FindSyntaxError(const Source& source) {
    return RefPtr{CompileText(source.text, source, Scope::Object)} ? std::nullopt : TakePendingException();
}

Script Compile(const Source& source, Scope scope) {
    Context();  // raises without an engine
    auto& kept = gEngine->compiled;
    SourceKey key{source.text, source.file, source.firstLine, scope};
    if (const auto found = kept.find(key); found != kept.end()) {
        const Compiled known = found->second;  // telling the error may compile more
        // The same text fails in the same way, and the event that runs it now is told so too.
        if (known.error) Deliver(*known.error);
        return known.script;
    }

    Compiled outcome;
    RefPtr<JS::Stencil> code = CompileText(source.text, source, scope);
    // Only now that the text is known to be whole can it be put into a block, which ends its lexical names with it.
    // The block's first line is no directive, so the text's own "use strict" is kept by the options.
    if (code && scope == Scope::ObjectEachRun && MayDeclareLexically(source.text)) {
        code = CompileText(u"{" + source.text + u"\n}", source, scope, IsStrict(source, scope));
    }
    if (code) {
        outcome.script = std::make_shared<CompiledScript>(code.forget(), scope);
    } else {
        outcome.error = TakePendingException();
        if (outcome.error) Deliver(*outcome.error);
    }

    if (kept.size() >= kKeptScripts || gEngine->compiledCodeUnits + key.text.size() > kKeptCodeUnits) {
        ForgetCompiledTexts();
    }
    gEngine->compiledCodeUnits += key.text.size();
    return kept.emplace(std::move(key), std::move(outcome)).first->second.script;
}

void ForgetCompiledTexts() {
    if (!gEngine) return;
    gEngine->compiled.clear();
    gEngine->compiledCodeUnits = 0;
}

std::optional<Value> Run(const Script& script, const Value& self) {
    if (!script || !script->stencil) return std::nullopt;
    if (gEngine->depth >= kMaxNesting) {
        ReportAtCaller("too much recursion");
        return std::nullopt;
    }
    // NOLINTBEGIN(performance-unnecessary-copy-initialization)
    const Script kept = script;  // the run may free the caller's copies
    const Value scope = self;
    // NOLINTEND(performance-unnecessary-copy-initialization)
    const RunScope running;
    if (scope.isObject()) gEngine->scopes.push_back(&scope);
    const ScopeExit left{[&] {
        if (scope.isObject()) gEngine->scopes.pop_back();
    }};
    JS::RootedValue result{Context()};
    if (Execute(*kept, self, &result)) return Bridge::Wrap(result);
    return std::nullopt;
}

}  // namespace folivo::forms::js
