#include "tests/support/form.h"

#include "host/objects/pdf_file.h"
#include "plugin/core/base/strings.h"

namespace folivo::test {
namespace {

using forms::StrFormat;

constexpr int kCatalog = 100, kFormDict = 101, kPageTree = 102, kFont = 103;
constexpr int kRows = 25, kWidgetsPerPage = 2 * kRows;

std::string Ref(int number) { return StrFormat(" %d 0 R", {number}); }

std::string Triggers(std::initializer_list<std::pair<const char*, const std::string&>> scripts) {
    std::string entries;
    for (const auto& [key, script] : scripts) {
        if (!script.empty()) entries += key + ScriptAction(script);
    }
    return entries;
}

std::string DictEntry(const char* key, const std::string& entries) {
    return entries.empty() ? "" : StrFormat("%s<<%s>>", {key, entries});
}

std::string Serialize(const std::map<int, std::string>& objects) {
    std::string file = "%PDF-1.4\n";
    std::string table = "xref\n0 1\n0000000000 65535 f \n";
    for (const auto& [number, syntax] : objects) {
        table += StrFormat("%d 1\n%010d 00000 n \n", {number, std::ssize(file)});
        file += StrFormat("%d 0 obj\n%s\nendobj\n", {number, syntax});
    }
    return file + StrFormat("%strailer\n<</Size %d/Root%s>>\nstartxref\n%d\n%%%%EOF\n",
                            {table, objects.rbegin()->first + 1, Ref(kCatalog), std::ssize(file)});
}

}  // namespace

std::string Literal(std::string_view bytes) {
    std::string literal = "(";
    for (const char byte : bytes) {
        if (byte == '(' || byte == ')' || byte == '\\' || byte == '\r') literal += '\\';
        literal += byte == '\r' ? 'r' : byte;
    }
    return literal + ')';
}

std::string ScriptAction(std::string_view script) { return "<</S/JavaScript/JS" + Literal(script) + ">>"; }

Form& Form::Text(const std::string& name, const FieldSpec& spec) { return Field(name, "Tx", {}, spec); }
Form& Form::Button(const std::string& name, const FieldSpec& spec) {
    return Field(name, "Btn", FieldFlag::PushButton, spec);
}
Form& Form::Combo(const std::string& name, const FieldSpec& spec) { return Field(name, "Ch", FieldFlag::Combo, spec); }
Form& Form::List(const std::string& name, const FieldSpec& spec) { return Field(name, "Ch", {}, spec); }
Form& Form::Signature(const std::string& name, const FieldSpec& spec) { return Field(name, "Sig", {}, spec); }

Form& Form::CheckBox(const std::string& name, const FieldSpec& spec) {
    return Field(name, "Btn", {}, spec, std::vector<std::string>(spec.widgets, "Yes"));
}

Form& Form::Radio(const std::string& name, const std::vector<std::string>& states, const FieldSpec& spec) {
    return Field(name, "Btn", FieldFlag::Radio, spec, states);
}

Form& Form::Field(const std::string& name, const std::string& type, FieldFlags kindFlags, const FieldSpec& spec,
                  const std::vector<std::string>& states) {
    const int number = ++lastNumber_;
    const auto value = [&](const std::string& text) { return states.empty() ? Literal(text) : '/' + text; };
    std::string entries = Place(name, number) + "/FT/" + type;
    if (const FieldFlags flags = spec.flags | kindFlags; !flags.empty()) entries += StrFormat("/Ff %d", {flags.word()});
    if (spec.value) entries += "/V" + value(*spec.value);
    if (spec.defaultValue) entries += "/DV" + value(*spec.defaultValue);
    if (!spec.options.empty()) {
        entries += "/Opt[";
        for (const std::string& option : spec.options) entries += option + ' ';
        entries += ']';
    }
    if (!spec.calculate.empty()) order_ += Ref(number);

    const std::string ofField =
        Triggers({{"/K", spec.keystroke}, {"/V", spec.validate}, {"/C", spec.calculate}, {"/F", spec.format}});
    const std::string ofWidget = Triggers({{"/D", spec.mouseDown}, {"/Fo", spec.focus}, {"/Bl", spec.blur}});
    const std::vector<std::string> widgets = states.empty() ? std::vector<std::string>(spec.widgets) : states;
    if (widgets.size() == 1) {
        entries += DictEntry("/AA", ofField + ofWidget) + Widget(number, spec, widgets.front());
    } else {
        entries += DictEntry("/AA", ofField) + "/Kids[";
        for (const std::string& state : widgets) {
            const int kid = ++lastNumber_;
            Object(kid,
                   StrFormat("<</Parent%s%s%s>>", {Ref(number), DictEntry("/AA", ofWidget), Widget(kid, spec, state)}));
            entries += Ref(kid);
        }
        entries += ']';
    }
    return Object(number, StrFormat("<<%s %s>>", {entries, spec.entries}));
}

std::string Form::Place(const std::string& name, int number) {
    const size_t dot = name.rfind('.');
    if (dot == name.npos) {
        fields_ += Ref(number);
        return "/T" + Literal(name);
    }
    const auto [parent, isNew] = parents_.try_emplace(name.substr(0, dot), Parent{lastNumber_ + 1});
    if (isNew) parent->second.entries = Place(parent->first, ++lastNumber_);
    parent->second.kids += Ref(number);
    return "/T" + Literal(name.substr(dot + 1)) + "/Parent" + Ref(parent->second.number);
}

std::string Form::Widget(int number, const FieldSpec& spec, const std::string& state) {
    const int place = placedWidgets_++;
    const int page = spec.page.value_or(place / kWidgetsPerPage);
    const int left = 50 + place % kWidgetsPerPage / kRows * 260;
    const int bottom = 750 - place % kRows * 30;
    const std::string rect =
        spec.rect.empty() ? StrFormat("%d %d %d %d", {left, bottom, left + 200, bottom + 20}) : spec.rect;
    Annots(Ref(number), page);

    std::string entries = StrFormat("/Type/Annot/Subtype/Widget/Rect[%s]/P%s", {rect, Ref(kFirstPage + page)});
    if (!spec.mouseUp.empty()) entries += "/A" + ScriptAction(spec.mouseUp);
    if (!state.empty()) {
        const int on = ++lastNumber_;
        const int off = ++lastNumber_;
        Stream(on, "/Subtype/Form/BBox[0 0 10 10]", "2 2 6 6 re f");
        Stream(off, "/Subtype/Form/BBox[0 0 10 10]", "");
        entries += StrFormat("/AP<</N<</%s%s/Off%s>>>>/AS/%s",
                             {state, Ref(on), Ref(off), spec.value == state ? state : "Off"});
    }
    return entries + ' ' + spec.widgetEntries;
}

Form::Page& Form::PageAt(int index) {
    if (index >= std::ssize(pages_)) pages_.resize(index + 1);
    return pages_[index];
}

Form& Form::Object(int number, const std::string& syntax) {
    objects_[number] = syntax;
    return *this;
}

Form& Form::Stream(int number, const std::string& entries, const std::string& data) {
    return Object(number, StrFormat("<<%s/Length %d>>\nstream\n%s\nendstream", {entries, std::ssize(data), data}));
}

Form& Form::Fields(const std::string& references) {
    fields_ += ' ' + references;
    return *this;
}

Form& Form::Annots(const std::string& references, int page) {
    PageAt(page).annots += ' ' + references;
    return *this;
}

Form& Form::Pages(int count) { return PageEntries(count - 1, ""); }

Form& Form::PageEntries(int page, const std::string& entries) {
    PageAt(page).entries += ' ' + entries;
    return *this;
}

Form& Form::PageContent(int page, const std::string& content) {
    const int number = ++lastNumber_;
    return Stream(number, "", content).PageEntries(page, "/Contents" + Ref(number));
}

Form& Form::FormEntries(const std::string& entries) {
    formEntries_ += ' ' + entries;
    return *this;
}

Form& Form::CatalogEntries(const std::string& entries) {
    catalogEntries_ += ' ' + entries;
    return *this;
}

Form& Form::Script(const std::string& name, const std::string& script) {
    scripts_[name] = script;
    return *this;
}

Form& Form::WithoutForm() {
    hasForm_ = false;
    return *this;
}

std::string Form::Bytes() const {
    std::map<int, std::string> objects = objects_;
    for (const auto& [name, parent] : parents_)
        objects[parent.number] = StrFormat("<<%s/Kids[%s]>>", {parent.entries, parent.kids});

    const std::string fonts = "<</Font<</Helv" + Ref(kFont) + ">>>>";
    std::string pages;
    for (int i = 0; i < std::ssize(pages_); ++i) {
        pages += Ref(kFirstPage + i);
        objects[kFirstPage + i] =
            StrFormat("<</Type/Page/Parent%s/Annots[%s]%s>>", {Ref(kPageTree), pages_[i].annots, pages_[i].entries});
    }
    objects[kPageTree] = StrFormat("<</Type/Pages/MediaBox[0 0 612 792]/Resources%s/Kids[%s]/Count %d>>",
                                   {fonts, pages, std::ssize(pages_)});
    objects[kFont] = "<</Type/Font/Subtype/Type1/Name/Helv/BaseFont/Helvetica>>";
    objects[kFormDict] = StrFormat("<</Fields[%s]/DA(/Helv 10 Tf 0 g)/DR%s%s%s>>",
                                   {fields_, fonts, order_.empty() ? "" : "/CO[" + order_ + ']', formEntries_});

    std::string scripts;
    for (const auto& [name, script] : scripts_) scripts += Literal(name) + ScriptAction(script);
    objects[kCatalog] =
        StrFormat("<</Type/Catalog/Pages%s%s%s%s>>",
                  {Ref(kPageTree), hasForm_ ? "/FoliForm" + Ref(kFormDict) : "",
                   scripts.empty() ? "" : "/Names<</JavaScript<</Names[" + scripts + "]>>>>", catalogEntries_});
    return Serialize(objects);
}

std::string InflatingForm(size_t inflated) {
    std::string file = "%PDF-1.5\n";
    std::vector<size_t> offsets(8);
    const auto add = [&](int number, const std::string& body) {
        offsets[number] = file.size();
        file += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    const auto stream = [](const std::string& dict, const std::string& data) {
        return "<<" + dict + "/Length " + std::to_string(data.size()) + ">>stream\n" + data + "\nendstream";
    };
    add(1, "<</Type/Catalog/Pages 2 0 R/FoliForm<</Fields[4 0 R]>>>>");
    add(2, "<</Type/Pages/Kids[3 0 R]/Count 1>>");
    add(3, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Annots[4 0 R]/Contents 6 0 R>>");
    const std::string field = "4 0 <</FT/Tx/T(a)/V(kept)/Subtype/Widget/Rect[0 0 100 20]/P 3 0 R/AP<</N 6 0 R>>>>";
    std::string blanks(inflated, ' ');
    const std::string inflating = host::FlateEncode(blanks);
    add(5, stream("/Type/ObjStm/N 1/First 4/Filter/FlateDecode", host::FlateEncode(field + blanks)));
    blanks = {};
    add(6, stream("/Type/XObject/Subtype/Form/BBox[0 0 100 20]/Filter/FlateDecode", inflating));
    offsets[7] = file.size();
    std::string rows;
    const auto row = [&](char type, size_t place, unsigned generation) {
        rows += type;
        for (const int shift : {24, 16, 8, 0}) rows += static_cast<char>(place >> shift);
        rows += {static_cast<char>(generation >> 8), static_cast<char>(generation)};
    };
    row(0, 0, 65535);
    for (int number = 1; number < 8; ++number) number == 4 ? row(2, 5, 0) : row(1, offsets[number], 0);
    file += "7 0 obj\n" + stream("/Type/XRef/Size 8/W[1 4 2]/Root 1 0 R", rows) + "\nendobj\nstartxref\n" +
            std::to_string(offsets[7]) + "\n%%EOF\n";
    return file;
}

}  // namespace folivo::test
