// What libFuzzer calls: the target that FOLIVO_FUZZ_TARGET names, in one viewer for the whole run.
#include <QThreadPool>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/targets.h"
#include "host/document/rasteriser.h"
#include "host/objects/objects.h"
#include "host/objects/pdf_file.h"
#include "host/objects/store.h"

namespace {

/// The pictures of forms that any document may show again are kept up to a size, which a long run fills; from then on
/// each new picture takes the place of older ones. Blank forms of as many sizes fill them before the first input, so
/// that an input that draws a new picture frees as many blocks as it takes from the first input on, rather than
/// leaving them in use and being run again by the search for leaks.
void FillFormPictures() {
    using namespace folivo;
    using namespace folivo::host;
    const Store store;
    const ObjDoc doc = store.handle();
    const ObjHandle box = NewRect(doc, {.top = 1_fx, .right = 1_fx});
    const ObjHandle blank = NewStream(doc, {}, NewDict(doc, Storage::Direct, {{"BBox"_name, box}}));
    qsizetype filled = 0;
    for (int index = 0; filled < kFormPictureBytes; ++index) {
        filled += RasteriseForm(blank, {16 + index % 64, 16 + index / 64}, 0).sizeInBytes();
    }
}

/// The viewer of the whole run. Its windows are just large enough to show all of the targets' pages of 240 by 200
/// points, so that each input lays out and paints few pixels.
folivo::test::Viewer& FuzzViewer() {
    // Started before it is registered for the end, so that it ends before whatever the start has made.
    static const std::unique_ptr<folivo::test::Viewer> viewer = [] {
        // Whatever the tests are told, an engine's viewer is never on the user's own session bus.
        unsetenv("FOLIVO_TEST_BUS");
        auto started = std::make_unique<folivo::test::Viewer>();
        started->options.windowSize = {.width = 290, .height = 290};
        started->app();
        // The engines run side by side, one to a core. Qt's painting hands each fill of more than some hundred lines to
        // the threads of its pool, one part to each, and waits for them: with no core to spare, that is only waking
        // threads and waiting for them. One is the fewest that the pool keeps.
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        // The PDF library makes some of its state as the first of the files that it has read closes, and frees it at
        // exit in the order made: a file read and closed now makes it before the end below is registered, so that it
        // is still whole when the end closes the document that a target keeps open across inputs. A store of its own
        // objects has the library read its blank file only when asked for something of it.
        {
            folivo::host::Store blank;
            blank.file().Root();
        }
        // The toolbars are hidden, as a person may hide them, so that no window lays them out or paints them.
        folivo::ViewSetPref(folivo::Pref::ShowToolbar, false);
        folivo::ViewSetPref(folivo::Pref::ShowToolPalette, false);
        // Only the targets that open a document for each input draw pictures of forms. The others would only have
        // the search for leaks look through the pictures' memory each time.
        if (!folivo::fuzz::FindReader(FOLIVO_FUZZ_TARGET)) FillFormPictures();
        return started;
    }();
    return *viewer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const folivo::fuzz::Target target = folivo::fuzz::FindTarget(FOLIVO_FUZZ_TARGET);
    static folivo::test::Viewer& viewer = FuzzViewer();
    folivo::fuzz::RunInput(target, viewer, {reinterpret_cast<const char*>(data), size});
    // The documents that a target keeps open are closed while the libraries that hold them are still whole: what
    // they made at the first input ends after this.
    static const int quitFirst = std::atexit([] { FuzzViewer().Quit(); });
    (void)quitFirst;
    return 0;
}
