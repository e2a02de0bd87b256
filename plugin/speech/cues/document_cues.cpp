// What is said and played when the viewer starts, and for its documents and pages.
#include "plugin/core/base/keyed_data.h"
#include "plugin/core/base/text.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/speech/cues/voice.h"
#include "sdk/speech.h"

namespace folivo::forms {
namespace {

namespace tts = tts_api;

struct Cue {
    std::string_view messageKey;
    const char* sound;
};

constexpr Cue kOpened{"IDS_SPEECH_DOC_OPEN", "DocOpen"};
constexpr Cue kClosed{"IDS_SPEECH_DOC_CLOSE", "DocClose"};
constexpr Cue kActivated{"IDS_SPEECH_DOC_ACTIVE", "DocActive"};
constexpr Cue kPrinted{"IDS_SPEECH_DOC_PRINT", "DocPrint"};
constexpr Cue kSaved{"IDS_SPEECH_DOC_SAVE", "DocSave"};
constexpr Cue kPageTurned{"IDS_SPEECH_PAGE_NUM", "PageTurn"};

enum class Interrupt : bool { No, Yes };

/// Each window's spoken title, in the host encoding.
KeyedData<ViewDoc, std::string> gTitles;

// Asks for the document's own title only when speech cues are on and the driver has started,
// because SpeechInit would otherwise start the driver for nothing. Without that title it falls
// back to the window's title, then to the file's name.
std::string SpeechDocTitle(ViewDoc window) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    if (SpeechCuesEnabled() && tts::SpeechInit()) {
        std::string title = PdfTextToHost(ModelDocGetInfo(doc, "Title").value_or(HostText{}));
        if (!title.empty()) return title;
    }
    std::string title = ViewWindowGetTitle(ViewDocGetWindow(window)).str();
    if (const File file = ModelDocGetFile(doc); title.empty() && file) {
        const std::string path = SupFileGetPath(file).str();
        // With no slash in the path, rfind gives npos, and npos + 1 wraps to 0, so the whole path
        // is kept. "/docs/form.pdf" gives "form.pdf", and below that "form".
        title = HostFromUtf8(path.substr(path.rfind('/') + 1));
    }
    constexpr std::string_view kExtension = ".pdf";
    if (title.ends_with(kExtension)) title.resize(title.size() - kExtension.size());
    return title;
}

/// Without `speaks` there is only the sound. A message without wording leaves the sound queued and not started.
void Play(const Cue& cue, Interrupt interrupt, bool speaks, std::initializer_list<FormatArgument> arguments) {
    if (!SpeechTableImport()) return;
    // Stopping comes before queueing, or it would throw away the sound and words of this very cue.
    if (interrupt == Interrupt::Yes) tts::SpeechStop();
    // The sound is queued first, so it is heard before the words.
    bool queued = SoundCuesEnabled() && tts::SpeechQueueSound(cue.sound);
    if (SpeechCuesEnabled()) {
        const std::string message = SpeechMessage(cue.messageKey, arguments);
        if (message.empty()) return;
        if (speaks) queued = QueueText(message);
    }
    if (queued) tts::SpeechTalk();
}

void SpeechDocCue(ViewDoc window, const Cue& cue, Interrupt interrupt) {
    // A window with no recorded title, or an empty one, gets the sound without the words.
    const std::string title = gTitles.Get(window) ? *gTitles.Get(window) : "";
    Play(cue, interrupt, !title.empty(), {title});
}

void SpeechPageCue(PageView view, Interrupt interrupt) {
    const ViewDoc window = ViewPageViewGetDoc(view);
    // Page changes outside the span between the open and close cues have no title on record and
    // stay silent.
    if (!gTitles.Get(window)) return;
    // The viewer counts pages from 0, so index 0 in a document of 12 pages passes 1 and 12.
    Play(kPageTurned, interrupt, true,
         {ViewPageViewGetPageNum(view) + 1, ModelDocGetPageCount(ViewDocGetModelDoc(window))});
}

void SpeechWelcome(void*) {
    if (!SpeechCuesEnabled()) return;
    QueueText(StrFormat("Welcome to Quillant Folivo, %s", {ViewGetPrefText(folivo::Pref::UserName).view()}));
    tts::SpeechTalk();
}

/// The viewer activates a window right after it has opened it or closed the one in front, which would cut the words
/// about that short.
ViewDoc gJustAnnounced;

void SpeechOnDocOpen(ViewDoc window, ErrorCode error, void*) {
    if (error != 0) return;
    // The title must be on record before the cues below, which look it up there.
    if (!gTitles.Get(window)) gTitles.Set(window, SpeechDocTitle(window));
    gJustAnnounced = window;
    SpeechDocCue(window, kOpened, Interrupt::Yes);
    // This does not interrupt, so the page number follows the opening words instead of cutting
    // them off.
    SpeechPageCue(ViewDocGetPageView(window), Interrupt::No);
}

void SpeechOnDocActivate(ViewDoc window, void*) {
    // The exchange clears the mark whichever window is activated, so one announcement silences at
    // most one activation. After opening A, the first activation of A is silent and the next one
    // speaks.
    if (std::exchange(gJustAnnounced, nullptr) != window && gTitles.Get(window))
        SpeechDocCue(window, kActivated, Interrupt::Yes);
}

void SpeechOnDocClose(ViewDoc window, void*) {
    // By now the window serves as nothing but a key into gTitles, so its title must be removed
    // after this cue and not before.
    SpeechDocCue(window, kClosed, Interrupt::Yes);
    gTitles.Remove(window);
    gJustAnnounced = ViewGetActiveDoc();
    // The window that comes to the front is announced here, after the closing words, and its mark
    // silences the activation that follows.
    if (gJustAnnounced) SpeechDocCue(gJustAnnounced, kActivated, Interrupt::No);
}

void SpeechOnDocPrinted(ModelDoc doc, int32_t, int32_t, ErrorCode error, void*) {
    const ViewDoc window = ViewFindForDoc(ModelDocGetObjDoc(doc));
    if (error == 0 && window) SpeechDocCue(window, kPrinted, Interrupt::Yes);
}

void SpeechOnDocSaved(ModelDoc doc, ErrorCode error, void*) {
    const ViewDoc window = ViewFindForDoc(ModelDocGetObjDoc(doc));
    if (error != 0 || !window) return;
    // Saving can change the title or the file's name, so the record is renewed before the cue
    // speaks it.
    if (SpeechCuesEnabled()) gTitles.Set(window, SpeechDocTitle(window));
    SpeechDocCue(window, kSaved, Interrupt::Yes);
}

void SpeechOnPageTurn(PageView view, ViewChanges changes, void*) {
    // Scrolling and other changes that leave the page alone are silent. Each page turn interrupts
    // the former one, so quick paging does not pile up numbers.
    if (changes.has(ViewChange::Page)) SpeechPageCue(view, Interrupt::Yes);
}

}  // namespace

void DocumentCuesRegister() {
    Listen(notification::AppDidStart, SpeechWelcome);
    Listen(notification::ViewDocDidOpen, SpeechOnDocOpen);
    Listen(notification::ViewDocDidClose, SpeechOnDocClose);
    Listen(notification::ViewDocDidActivate, SpeechOnDocActivate);
    Listen(notification::DocDidPrint, SpeechOnDocPrinted);
    Listen(notification::DocDidSave, SpeechOnDocSaved);
    Listen(notification::PageViewDidChange, SpeechOnPageTurn);
}

}  // namespace folivo::forms
