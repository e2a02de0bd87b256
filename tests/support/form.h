// Small PDF files, written in code:
//
//     Form().Text("qty", {.value = "2", .validate = "event.rc = false"}).CheckBox("gift")
//
// Whatever is given as "entries" or as an object is PDF syntax. Of two entries with one key, the later holds.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/forms_types.h"

namespace folivo::test {

struct FieldSpec {
    /// The bytes of a string, or for a check box or radio group the name of a state.
    std::optional<std::string> value;
    std::optional<std::string> defaultValue;
    /// Besides those that the kind implies.
    FieldFlags flags;
    /// PDF syntax for each, such as "(One)" or "[(1)(One)]".
    std::vector<std::string> options;

    /// By default widgets fill the pages in order, 50 to a page, 200 by 20 points each.
    std::optional<int> page;
    /// "left bottom right top".
    std::string rect;
    /// More than one makes a field with widget kids.
    int widgets = 1;

    // Scripts. A field with a calculate script joins the calculation order.
    std::string keystroke, validate, calculate, format;
    std::string mouseDown, mouseUp, focus, blur;

    /// Further entries of the field, and of each widget. By default a widget prints and has a black border.
    std::string entries;
    std::string widgetEntries = "/F 4 /MK<</BC[0]>>";
};

class Form {
public:
    /// Page n is object kFirstPage + n. The numbers below 100 are free for Object.
    static constexpr int kFirstPage = 200;

    // Dotted names get their parent fields.
    Form& Text(const std::string& name, const FieldSpec& spec = {});
    Form& Button(const std::string& name, const FieldSpec& spec = {});
    /// Its on state is Yes.
    Form& CheckBox(const std::string& name, const FieldSpec& spec = {});
    /// One widget for each state.
    Form& Radio(const std::string& name, const std::vector<std::string>& states, const FieldSpec& spec = {});
    Form& Combo(const std::string& name, const FieldSpec& spec = {});
    Form& List(const std::string& name, const FieldSpec& spec = {});
    Form& Signature(const std::string& name, const FieldSpec& spec = {});

    Form& Object(int number, const std::string& syntax);
    Form& Stream(int number, const std::string& entries, const std::string& data);
    /// Lists references, such as "1 0 R 2 0 R", in Fields or in a page's Annots.
    Form& Fields(const std::string& references);
    Form& Annots(const std::string& references, int page = 0);

    /// At least so many pages, of 612 by 792 points.
    Form& Pages(int count);
    Form& PageEntries(int page, const std::string& entries);
    Form& PageContent(int page, const std::string& content);
    Form& FormEntries(const std::string& entries);
    Form& CatalogEntries(const std::string& entries);
    /// A document-level script.
    Form& Script(const std::string& name, const std::string& script);
    /// Leaves the form dictionary out.
    Form& WithoutForm();

    std::string Bytes() const;

private:
    struct Page {
        std::string annots, entries;
    };
    struct Parent {
        int number;
        std::string entries, kids;
    };

    Form& Field(const std::string& name, const std::string& type, FieldFlags kindFlags, const FieldSpec& spec,
                const std::vector<std::string>& states = {});
    /// Lists the field under its parent, and answers its T and Parent entries.
    std::string Place(const std::string& name, int number);
    std::string Widget(int number, const FieldSpec& spec, const std::string& state);
    Page& PageAt(int index);

    std::map<int, std::string> objects_;
    std::map<std::string, Parent> parents_;
    std::map<std::string, std::string> scripts_;
    std::vector<Page> pages_{1};
    std::string fields_, order_, formEntries_, catalogEntries_;
    int lastNumber_ = 5000;
    int placedWidgets_ = 0;
    bool hasForm_ = true;
};

/// Bytes as a PDF string.
std::string Literal(std::string_view bytes);
/// A JavaScript action.
std::string ScriptAction(std::string_view script);

/// A form whose field "a", with the value "kept", lies in an object stream, and whose page content and field face
/// are one stream; the object stream and that stream each inflate to `inflated` bytes more.
std::string InflatingForm(size_t inflated);

}  // namespace folivo::test
