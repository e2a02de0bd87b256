// The viewer without the forms plug-in, and with handlers that only note what they are asked.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/stand_in.h"
#include "sdk/viewer_scopes.h"
#include "sdk/viewer_ui.h"
#include "tests/support/viewer.h"

namespace folivo::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// The entries of a page of 200 by 300 points.
std::string PageWith(const std::string& entries);
/// A widget that the noting handler knows by `name`.
std::string WidgetAt(const std::string& name, const std::string& rect, const std::string& entries = "");
/// An action that notes `text`.
std::string Noting(const std::string& text, const std::string& entries = "");
std::string StreamOf(const std::string& entries, const std::string& data);

class BareViewer : public testing::Test {
protected:
    struct File {
        /// The first is object 200.
        std::vector<std::string> pages;
        std::string catalog;
        /// The first is object 20.
        std::vector<std::string> objects;
    };

    BareViewer();

    std::filesystem::path Write(const File& file);
    ViewDoc Open(const File& file) { return app.Open(Write(file)); }
    /// Registers a handler of widgets. A click selects one, and it takes every key but Escape.
    static void NoteWidgets();

    static void Note(std::string text) { notes.push_back(std::move(text)); }
    /// What has been noted since the last call. Alerts are noted as "alert: ...".
    static std::vector<std::string> Heard() { return std::exchange(notes, {}); }
    static std::string NameOf(ModelAnnot annot);
    static host::Application::Spot At(int x, int y, int page = 0) {
        return {page, {Fixed::FromInt(x), Fixed::FromInt(y)}};
    }

    static inline std::vector<std::string> notes;
    Viewer viewer;
    host::Application& app;

private:
    int filesWritten_ = 0;
};

}  // namespace folivo::test
