#include "host/app/batch.h"

#include <charconv>
#include <iostream>

#include "host/app/application.h"
#include "host/objects/fdf.h"
#include "host/siblings/fetch.h"
#include "host/support/files.h"
#include "host/support/language.h"
#include "host/viewer/events.h"
#include "platform/ui/stand_in.h"
#include "sdk/forms.h"
#include "sdk/owned.h"

namespace folivo::host {
namespace {

/// A failure that has no error code.
struct StepFailed : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Why the running step's script was stopped, if one was.
std::optional<std::string> gScriptStopped;

ViewDoc Front() {
    if (!ViewGetActiveDoc()) throw StepFailed{"The document has been closed."};
    return ViewGetActiveDoc();
}

ViewDoc FrontWithPage(int32_t page) {
    if (page >= ModelDocGetPageCount(ViewDocGetModelDoc(Front()))) {
        throw StepFailed{"There is no page " + std::to_string(page) + "."};
    }
    return Front();
}

/// The front document, with any edit ended, for a call to the "Forms" table.
ModelDoc Form() {
    if (!TableRequest<forms_api::FormsTable>()) throw StepFailed{"The forms plug-in is not loaded."};
    ViewDocClearSelection(Front());
    return ViewDocGetModelDoc(Front());
}

void Import(const std::string& path) {
    const Busy busy;
    const ModelDoc doc = Form();
    const OwnedObjDoc fdf{ObjDocOpen(path)};
    if (IsA(Lookup(Lookup(ObjDocGetRoot(fdf), "FDF"_name), "Pages"_name), ObjType::Array)) {
        throw StepFailed{"It makes pages from templates, so it must be opened as FILE."};
    }
    forms_api::FDFImportEntry(doc, fdf);
}

void Export(const std::string& path) {
    const Busy busy;
    constexpr bool kOnlyListed = true, kIncludeEmpty = false, kSkipPasswords = true;
    const OwnedObjDoc fdf{forms_api::FDFExportFieldArray(Form(), {}, kOnlyListed, kIncludeEmpty, kSkipPasswords, false,
                                                         SupPathFromPlatformName(path))};
    if (!fdf) throw StepFailed{"The document has no form data."};
    // Written beside and renamed, so that a failure leaves an older one whole.
    FileReplace(path, FdfWrite(ObjDocGetRoot(fdf)));
}

std::string ToUtf8(const TextStr& text) {
    if (text.isUtf16()) return platform::ToUtf8(platform::FromBigEndian(text.bytes().substr(kUtf16Mark.size())));
    if (text.encoding() == Encoding::PdfDoc) return platform::ToUtf8(Decode(platform::CodePage::PdfDoc, text.bytes()));
    return HostToUtf8(text.bytes());
}

void Evaluate(const std::string& script) {
    const Busy busy;
    TextStr value;
    // As UTF-16, so that no character of the script is lost.
    const std::string units = std::string{kUtf16Mark} + platform::ToBigEndian(platform::FromUtf8(script));
    if (!forms_api::JSRunScriptGetResult(Form(), units, &value)) throw StepFailed{"The script failed."};
    if (!value.empty()) std::cout << ToUtf8(value) << std::endl;
}

// Reading the command line

/// Takes a number, and then `end` if that is not empty, from the front of `text`.
template <class Number>
std::optional<Number> TakeNumber(std::string_view& text, std::string_view end) {
    Number number{};
    const auto [rest, error] = std::from_chars(text.begin(), text.end(), number);
    text = {rest, text.end()};
    if (error != std::errc{} || !(end.empty() ? text.empty() : text.starts_with(end))) return std::nullopt;
    text.remove_prefix(end.size());
    return number;
}

std::optional<int32_t> TakeCount(std::string_view& text, std::string_view end) {
    const auto number = TakeNumber<int32_t>(text, end);
    return number >= 0 ? number : std::nullopt;
}

std::optional<std::string> Unescaped(std::string_view text) {
    constexpr std::string_view kLetters = "tnbe\\", kMeanings = "\t\n\b\x1b\\";
    std::string keys;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            keys += text[i];
            continue;
        }
        const size_t known = ++i < text.size() ? kLetters.find(text[i]) : kLetters.npos;
        if (known == kLetters.npos) return std::nullopt;
        keys += kMeanings[known];
    }
    return keys;
}

std::optional<BatchStep> ParseClick(std::string_view text) {
    const auto page = TakeCount(text, ":");
    const auto x = TakeNumber<double>(text, ",");
    const auto y = TakeNumber<double>(text, "");
    if (!page || !x || !y) return std::nullopt;
    const Application::Spot spot{*page, {Fixed::FromDouble(*x), Fixed::FromDouble(*y)}};
    return BatchStep{.run = [=](Application& app) { app.Click(FrontWithPage(spot.page), spot); }, .sees = true};
}

std::optional<BatchStep> ParseKeys(std::string_view text) {
    const auto keys = Unescaped(text);
    if (!keys) return std::nullopt;
    return BatchStep{.run = [=](Application& app) { app.Type(*keys); }, .sees = true};
}

std::optional<BatchStep> ParseWait(std::string_view text) {
    const auto milliseconds = TakeCount(text, "");
    if (!milliseconds) return std::nullopt;
    return BatchStep{.run = [=](Application& app) { app.Wait(*milliseconds); }};
}

std::optional<BatchStep> ParseRender(std::string_view text) {
    const auto page = TakeCount(text, ":");
    const std::string file{text};
    if (!page || file.empty()) return std::nullopt;
    return BatchStep{file, [=](Application& app) { app.Render(FrontWithPage(*page), *page).SavePng(file); }, true};
}

std::optional<BatchStep> ParseStep(std::string_view option, const std::string& value) {
    if (option == "--import") return BatchStep{value, [=](Application&) { Import(value); }};
    if (option == "--export") return BatchStep{value, [=](Application&) { Export(value); }};
    if (option == "--eval") return BatchStep{.run = [=](Application&) { Evaluate(value); }};
    if (option == "--save") return BatchStep{value, [=](Application& app) { app.Save(Front(), value); }};
    if (option == "--click") return ParseClick(value);
    if (option == "--keys") return ParseKeys(value);
    if (option == "--wait") return ParseWait(value);
    if (option == "--render") return ParseRender(value);
    return std::nullopt;
}

/// Lets the requests that a step has started end, each within its own time-outs. Raises when one of them failed.
void AwaitRequests(Application& application, int64_t failedBefore) {
    constexpr int32_t kPollMs = 20;
    while (FetchIsUnderWay()) application.Wait(kPollMs);
    if (FetchFailureCount() != failedBefore) Raise(kErrTransfer);
}

/// From FOLIVO_SCRIPT_SECONDS, a whole number of seconds; 5 unless it gives one.
std::chrono::seconds ScriptTimeLimit() {
    constexpr std::chrono::seconds kDefault{5};
    const char* given = std::getenv("FOLIVO_SCRIPT_SECONDS");
    std::string_view text = given ? given : "";
    const std::optional<int32_t> seconds = TakeCount(text, "");
    return seconds && *seconds > 0 ? std::chrono::seconds{*seconds} : kDefault;
}

/// Why the step failed, if it did.
std::optional<std::string> Attempt(Application& application, const BatchStep& step) {
    std::optional<std::string> reason;
    gScriptStopped.reset();
    const auto error = Try([&] {
        try {
            const int64_t failedBefore = FetchFailureCount();
            if (step.sees) application.PaintFromNowOn();
            step.run(application);
            application.Settle();
            AwaitRequests(application, failedBefore);
        } catch (const StepFailed& failure) {
            reason = failure.what();
        }
    });
    if (gScriptStopped) return gScriptStopped;
    return error ? ErrorText(*error) : reason;
}

}  // namespace

std::optional<std::vector<BatchStep>> ParseSteps(std::span<const std::string> arguments) {
    std::vector<BatchStep> steps;
    for (; !arguments.empty(); arguments = arguments.subspan(2)) {
        const auto step = arguments.size() >= 2 ? ParseStep(arguments[0], arguments[1]) : std::nullopt;
        if (!step) return std::nullopt;
        steps.push_back(*step);
    }
    return steps;
}

bool RunBatch(Application& application, const std::string& file, std::vector<BatchStep> steps) {
    // A batch run draws no page content until --render asks for a picture: nothing else that it does needs one, and a
    // run that draws none never loads the rasteriser.
    gDrawsPageContent = false;
    const auto open = [&](Application& app) {
        if (!app.Open(file)) throw StepFailed{"It could not be opened."};
    };
    steps.insert(steps.begin(), {file, open});
    for (const BatchStep& step : steps) {
        if (const auto reason = Attempt(application, step)) {
            std::cerr << "folivo: " << (step.file.empty() ? file : step.file) << ": " << *reason << '\n';
            return false;
        }
    }
    return true;
}

void PrintAlerts() {
    ui::Unattended().message = [](const ui::MessageBox& box) {
        std::cerr << box.text << '\n';
        return ui::DefaultAnswer(box.buttons);
    };
    // Nobody can press Escape here, so a script is stopped once it has had its time.
    ui::Unattended().stopScript = [limit = ScriptTimeLimit()](std::chrono::milliseconds held, bool formatting) {
        if (held < limit) return false;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(held).count();
        std::string told = "A script ran for " + std::to_string(seconds) + " seconds and was stopped.";
        // A value shown as it is leaves the document whole, and the step goes on.
        if (formatting) {
            std::cerr << told << '\n';
        } else {
            gScriptStopped = std::move(told);
        }
        return true;
    };
}

}  // namespace folivo::host
