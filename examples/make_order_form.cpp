// Writes order-form.pdf. The page is drawn here; its fields are made by the plug-in, as Field Properties makes them.
#include <cstdio>
#include <sstream>

#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/field_value.h"
#include "plugin/script/events/calculation.h"
#include "plugin/script/events/format_scripts.h"
#include "tests/support/viewer.h"

namespace folivo::forms {
namespace {

constexpr ColorValue kGreen = ColorRgb(0.11_fx, 0.33_fx, 0.27_fx);
constexpr ColorValue kGold = ColorRgb(0.89_fx, 0.74_fx, 0.42_fx);
constexpr ColorValue kInk = ColorRgb(0.13_fx, 0.15_fx, 0.15_fx);
constexpr ColorValue kMuted = ColorRgb(0.38_fx, 0.43_fx, 0.41_fx);
constexpr ColorValue kLine = ColorRgb(0.7_fx, 0.77_fx, 0.74_fx);
constexpr ColorValue kTint = ColorRgb(0.95_fx, 0.97_fx, 0.96_fx);
constexpr ColorValue kWhite = ColorGray(1_fx);

constexpr int kPageWidth = 612, kPageHeight = 792;
// The margins are equal, 54 on each side. Two columns of 246 fill the space between: 54 to 300 and
// 312 to 558, with a gap of 12.
constexpr int kLeft = 54, kRight = 558;
constexpr int kFieldHeight = 20;

/// In points from the top left corner of the page.
struct Box {
    // y counts down from the top, and Fill and Field turn it over for PDF. A box given by three
    // numbers gets the height of a one-line field.
    int x, y, width, height = kFieldHeight;
};

struct Font {
    const char* resource;
    const char* base;
};
// A font added here has to join the list in PutOn too, or the page will name a resource that it
// lacks.
constexpr Font kPlain{"Plain", "Helvetica"}, kBold{"Bold", "Helvetica-Bold"}, kTitle{"Title", "Times-Bold"};

struct Tea {
    // Becomes the last part of two field names, as in tins.mint and amount.mint, so it must be
    // unique and contain no dot.
    const char* field;
    const char* name;
    const char* description;
    // Used as printed text and also as a number inside a script, so it has to be a plain decimal
    // without a currency sign.
    const char* price;
};
constexpr Tea kTeas[] = {
    {"breakfast", "Hill Breakfast", "Malty black tea that stands up to milk", "8.50"},
    {"jasmine", "Jasmine Pearls", "Hand-rolled green tea, scented five times", "14.00"},
    {"oolong", "Roasted Oolong", "Toasted nuts and a long, sweet finish", "12.25"},
    {"mint", "Garden Mint", "Whole leaves, free of caffeine", "6.75"},
};

Atom Name(const char* text) { return CoreAtomFromString(text); }

/// What is printed on the page.
class Artwork {
public:
    // The rectangle operator wants the lower left corner, hence y and the height are both taken
    // from 792: the banner {0, 0, 612, 96} becomes "0 696 612 96 re".
    void Fill(Box box, const ColorValue& color) {
        Color(color) << box.x << ' ' << kPageHeight - box.y - box.height << ' ' << box.width << ' ' << box.height
                     << " re f\n";
    }

    // The text goes into a PDF string literal unescaped. Balanced parentheses, as in "Name
    // (required)", are fine; a lone one or a backslash would break the string.
    void Text(int x, int baseline, Font font, int size, const ColorValue& color, std::string_view text) {
        Color(color) << "BT /" << font.resource << ' ' << size << " Tf " << x << ' ' << kPageHeight - baseline
                     << " Td (" << text << ") Tj ET\n";
    }

    // Unlike the other methods, this takes coordinates as PDF has them, counted up from the bottom
    // of the page.
    void Path(const ColorValue& color, std::string_view operators) { Color(color) << operators << '\n'; }

    void Heading(int baseline, std::string_view text) {
        Text(kLeft, baseline, kTitle, 15, kGreen, text);
        Fill({kLeft, baseline + 6, kRight - kLeft, 1}, kGreen);
    }

    /// Writes a caption above the box, and answers the box.
    Box Labelled(Box box, std::string_view text) {
        Text(box.x, box.y - 4, kPlain, 9, kMuted, text);
        return box;
    }

    // Replaces the page's contents with all that has been drawn so far, so it runs once, after the
    // last drawing call.
    void PutOn(ModelPage page) const {
        const ObjHandle dict = ModelPageGetObj(page);
        const ObjDoc objects = ObjGetDoc(dict);
        const ObjHandle fonts = ObjDictGetDirectDict(ObjDictGetDirectDict(dict, key::Resources), key::Font);
        for (const Font& font : {kPlain, kBold, kTitle}) {
            const ObjHandle entry = ObjDictGetDirectDict(fonts, Name(font.resource));
            ObjDictPutName(entry, key::Type, key::Font);
            ObjDictPutName(entry, key::Subtype, Name("Type1"));
            ObjDictPutName(entry, key::BaseFont, Name(font.base));
        }
        const ObjHandle attributes = ObjNewDict(objects, Storage::Direct);
        ObjDictPut(dict, key::Contents, ObjNewStreamFromBytes(objects, content_.str(), attributes, false));
    }

private:
    // Every drawing starts by setting its own colour and goes on writing to the stream returned
    // here, so none depends on the colour left by the one before.
    std::ostream& Color(const ColorValue& color) { return content_ << ColorWriteOperator(color, Paint::Fill); }

    std::ostringstream content_;
};

/// A new field in the form's style, whose properties are written by Apply.
struct Field {
    // The field exists in the document as soon as this returns, but its style and scripts sit in
    // `record` and `scripts` until Apply writes them.
    Field(ModelDoc doc, std::string_view kind, const std::string& name, std::string_view tip, Box box) {
        // Turns a point over to PDF's upward axis. The box {54, 160, 246, 20} gives the corners
        // (54, 632) and (300, 612).
        const auto corner = [](int x, int y) { return FixedPoint{Fixed::FromInt(x), Fixed::FromInt(kPageHeight - y)}; };
        node = FieldCreate(doc, {name, Encoding::Host}, kind, 0, corner(box.x, box.y),
                           corner(box.x + box.width, box.y + box.height));
        if (!node) Raise(kErrGeneral);
        widget = FieldNodeGetAnnot(node);
        // Starting from the properties the new widget already has keeps valid values in whatever
        // is not set below.
        record = FieldTypeGetProps(FieldTypeOfWidget(widget), widget);
        record.userName = {tip, Encoding::Host};
        record.annotFlags = AnnotFlag::Print;
        record.border = {};
        record.borderColor = kLine;
        record.backgroundColor = kTint;
        record.textColor = kInk;
        record.textSize = 11_fx;
        scripts.doc = doc;
    }

    template <class Props>
    Props& part() {
        // Props has to suit the kind of field: TextFieldProps for text, ChoiceProps for combobox
        // and listbox, CheckProps for checkbox and radiobutton, ButtonProps for button.
        return std::get<Props>(record.typePart);
    }

    // The alignment stands both in the common record and in the text part, and the two are kept
    // equal. For text fields only.
    void AlignRight() { record.alignment = part<TextFieldProps>().alignment = Quadding::Right; }

    // Comes last: a change to `record` or `scripts` after it stays out of the document. The reset
    // at its end turns the defaults just written into the current value, which is how Post starts
    // out chosen.
    void Apply() {
        FieldTypeSetProps(FieldTypeOfWidget(widget), widget, record);
        FieldSetScripts(widget, scripts);
        FieldMarkNeedsAppearance(node);
        FieldResetToDefault(node);
    }

    FieldNode node;
    ModelAnnot widget;
    WidgetRecord record;
    ScriptsRecord scripts;
};

/// A sum of money that the form works out.
Field Amount(ModelDoc doc, const std::string& name, std::string_view tip, int y, const std::string& script = "") {
    constexpr int32_t kDollar = 1;
    // The box runs from 474 to 548, which leaves 10 points before the right margin.
    Field amount{doc, "text", name, tip, {kRight - 84, y, 74}};
    amount.record.fieldFlags.set(FieldFlag::ReadOnly);
    // Without colours of its own the amount shows what is drawn behind it, such as the tinted
    // panel under the total.
    amount.record.borderColor = amount.record.backgroundColor = kNoColor;
    amount.AlignRight();
    FmtBuildNumber({.currency = kDollar}, amount.scripts);
    // Overwrites any calculation, even when no script is given. AddTotals therefore builds its
    // sums after Amount has returned.
    amount.scripts.calculate = {script, Encoding::Host};
    // Returned before Apply, so that the caller can still change it; each caller has to call Apply
    // itself.
    return amount;
}

void AddBanner(Artwork& art) {
    art.Fill({0, 0, kPageWidth, 96}, kGreen);
    art.Fill({0, 96, kPageWidth, 3}, kGold);
    // The leaf lies between 722 and 768, counted from the bottom, inside the banner's 696 to 792.
    art.Path(kGold, "56 722 m 52 748 70 766 96 768 c 98 742 84 724 56 722 c f");
    art.Path(kGreen, "56 722 m 66 738 76 748 87 758 c 77 747 68 736 58 722 c f");
    art.Text(110, 50, kTitle, 28, kWhite, "Fernhollow Tea Garden");
    art.Text(111, 69, kPlain, 11, kGold, "Loose-leaf tea, packed on the day that you order it");
    art.Text(kRight - 76, 69, kBold, 11, kWhite, "ORDER FORM");
}

void AddAddress(ModelDoc doc, Artwork& art) {
    art.Heading(132, "Your details");
    Field name{doc, "text", "name", "Your full name, required", art.Labelled({kLeft, 160, 246}, "Name (required)")};
    name.record.fieldFlags.set(FieldFlag::Required);
    name.Apply();
    Field{doc, "text", "email", "Email, where we send the receipt", art.Labelled({312, 160, 246}, "Email")}.Apply();
    Field{doc, "text", "street", "Street and number", art.Labelled({kLeft, 200, 246}, "Street")}.Apply();
    Field{doc, "text", "city", "Town and postcode", art.Labelled({312, 200, 117}, "Town and postcode")}.Apply();

    Field country{doc, "combobox", "country", "Choose a country, or type one",
                  art.Labelled({441, 200, 117}, "Country")};
    country.part<ChoiceProps>().edit = true;
    country.part<ChoiceProps>().options = {
        {"Australia", "AU"}, {"Canada", "CA"}, {"Ireland", "IE"}, {"United Kingdom", "GB"}, {"United States", "US"}};
    // An index into the options above, so reordering them changes the country chosen at the start.
    country.part<ChoiceProps>().defaultIndex = 1;
    country.Apply();
}

void AddTea(ModelDoc doc, Artwork& art, const Tea& tea, int y) {
    art.Text(kLeft, y + 14, kBold, 11, kInk, tea.name);
    art.Text(158, y + 14, kPlain, 9, kMuted, tea.description);
    const std::string price = std::string{"$"} + tea.price;
    // Lines the prices up on the right by allowing 6 points a character, about a digit's width at
    // this size: "$8.50" starts at 364 and "$14.00" at 358. It works because each price has the
    // same signs besides its digits.
    art.Text(394 - 6 * static_cast<int>(price.size()), y + 14, kPlain, 11, kInk, price);
    art.Fill({kLeft, y + 25, kRight - kLeft, 1}, kTint);

    // The script below finds the quantity by this name, so both are built from the one string.
    const std::string tins = std::string{"tins."} + tea.field;
    Field quantity{doc, "text", tins, std::string{tea.name} + ", from 0 to 20 tins", {420, y, 44}};
    quantity.AlignRight();
    FmtBuildNumber({.decimals = 0}, quantity.scripts);
    FmtBuildRange({ScriptMode::ReadyMade, true, true, "0", "20"}, quantity.scripts);
    quantity.Apply();
    // For the first tea the script reads event.value = 8.50 *
    // this.getField("tins.breakfast").value; and three tins come to 25.50.
    Amount(doc, std::string{"amount."} + tea.field, tea.name, y,
           std::string{"event.value = "} + tea.price + " * this.getField(\"" + tins + "\").value;")
        .Apply();
}

void AddTeas(ModelDoc doc, Artwork& art) {
    art.Heading(256, "Your tea");
    art.Text(343, 279, kPlain, 9, kMuted, "Price, 100 g");
    art.Text(447, 279, kPlain, 9, kMuted, "Tins");
    art.Text(kRight - 43, 279, kPlain, 9, kMuted, "Amount");
    int y = 287;
    // std::exchange hands over the present y and moves it on by 30, so the rows start at 287, 317,
    // 347 and 377.
    for (const Tea& tea : kTeas) AddTea(doc, art, tea, std::exchange(y, y + 30));
}

/// `userName` is the whole group's, and says what its buttons are for.
void AddChoice(ModelDoc doc, Artwork& art, std::string_view kind, const char* name, const char* state, int y,
               std::string_view label, std::string_view userName, bool chosen = false) {
    // Calls with the same radiobutton name, as for "delivery", add buttons to one group, told
    // apart by their `state`.
    Field choice{doc, kind, name, userName, {kLeft, y, 14, 14}};
    choice.record.textColor = kGreen;
    // Size 0 lets the mark fit its small box.
    choice.record.textSize = 0_fx;
    // This is the value that the field has when chosen. The script of "extras" compares with
    // "Courier" and "Yes", so those states and that script must agree.
    choice.part<CheckProps>().onState = Name(state);
    choice.part<CheckProps>().defaultChecked = chosen;
    choice.Apply();
    art.Text(kLeft + 22, y + 11, kPlain, 11, kInk, label);
}

void AddDelivery(ModelDoc doc, Artwork& art) {
    art.Heading(438, "Delivery");
    constexpr std::string_view kDelivery =
        "Delivery, by post within a week ($4.00) or by courier the next day ($11.00)";
    AddChoice(doc, art, "radiobutton", "delivery", "Post", 458, "By post, within a week ($4.00)", kDelivery, true);
    AddChoice(doc, art, "radiobutton", "delivery", "Courier", 480, "By courier, the next day ($11.00)", kDelivery);
    AddChoice(doc, art, "checkbox", "gift", "Yes", 508, "Wrap it as a gift ($3.00)", "Wrap it as a gift ($3.00)");

    Field date{doc, "text", "date", "The day we send it, such as 2031-05-17",
               art.Labelled({312, 466, 117}, "Send on (yyyy-mm-dd)")};
    FmtBuildDate("yyyy-mm-dd", date.scripts);
    date.Apply();

    Field repeat{doc, "listbox", "repeat", "How often we send it", art.Labelled({441, 466, 117, 56}, "How often")};
    repeat.part<ChoiceProps>().options = {{"Just once", "0"}, {"Every month", "1"}, {"Every quarter", "3"}};
    repeat.Apply();

    Field note{doc, "text", "note", "A note to go with it, which we write on a card",
               art.Labelled({kLeft, 560, 246, 92}, "A note to go with it")};
    note.part<TextFieldProps>().multiline = true;
    note.Apply();
}

// The fields are made in the order in which they depend on one another: subtotal after the teas'
// amounts, and total after both subtotal and extras.
void AddTotals(ModelDoc doc, Artwork& art) {
    const auto sum = [](Field& field, const char* names) {
        FmtBuildCalculate({.mode = ScriptMode::ReadyMade, .names = names}, field.scripts);
    };
    art.Text(324, 574, kPlain, 11, kInk, "Tea");
    Field tea = Amount(doc, "subtotal", "All of the tea", 560);
    // "amount" is the parent of amount.breakfast and the others, so the sum takes in a tea added
    // to kTeas with no change here.
    sum(tea, "amount");
    tea.Apply();

    art.Text(324, 600, kPlain, 11, kInk, "Delivery and wrapping");
    // Courier with wrapping gives 11 + 3 = 14, post without it 4. Any delivery other than Courier
    // counts as 4. The prices are repeated in the labels of AddDelivery, and have to change with
    // them.
    Amount(doc, "extras", "Delivery and wrapping", 586,
           "event.value = (this.getField(\"delivery\").value == \"Courier\" ? 11 : 4) +\r"
           "    (this.getField(\"gift\").value == \"Yes\" ? 3 : 0);")
        .Apply();

    // The panel and its top line are part of the page, behind the total's field, which has no
    // background.
    art.Fill({312, 618, kRight - 312, 34}, kTint);
    art.Fill({312, 618, kRight - 312, 1}, kGreen);
    art.Text(324, 640, kBold, 13, kGreen, "Total");
    Field total = Amount(doc, "total", "What you pay", 625);
    total.record.font = Name(kBold.base);
    total.record.textSize = 13_fx;
    total.record.textColor = kGreen;
    sum(total, "subtotal, extras");
    total.Apply();
}

/// Answers the button's action, which is of that type.
ObjHandle AddButton(ModelDoc doc, const char* name, const char* caption, Box box, Atom actionType, bool main) {
    Field button{doc, "button", name, caption, box};
    // Clears the Print flag that the constructor set, so that the buttons stay off paper.
    button.record.annotFlags = {};
    button.record.font = Name(kBold.base);
    button.record.borderColor = kGreen;
    button.record.backgroundColor = main ? kGreen : kWhite;
    button.record.textColor = main ? kWhite : kGreen;
    button.part<ButtonProps>().captions[ButtonProps::kNormal] = caption;
    button.Apply();

    // Indirect, so that the handle returned still refers to the action attached to the button:
    // AddButtons completes the submit action afterwards.
    const ObjHandle action = ObjNewDict(ModelDocGetObjDoc(doc), Storage::Indirect);
    ObjDictPutName(action, key::S, actionType);
    // The action runs when the mouse button is released over the widget.
    ObjSetActionFor(ModelAnnotGetObj(button.widget), key::U, ModelActionFromObj(action), AllowA::Yes);
    return action;
}

void AddButtons(ModelDoc doc, Artwork& art) {
    AddButton(doc, "reset", "Reset", {312, 676, 117, 28}, key::ResetForm, false);
    const ObjHandle submit = AddButton(doc, "submit", "Submit", {441, 676, 117, 28}, key::SubmitForm, true);
    // The target is a file specification of the URL kind, here with a mail address in place of a
    // web page.
    const ObjHandle address = ObjDictGetDirectDict(submit, key::F);
    ObjDictPutName(address, Name("FS"), Name("URL"));
    ObjDictPutString(address, key::F, "mailto:orders@fernhollow.example");

    art.Fill({kLeft, 736, kRight - kLeft, 1}, kLine);
    art.Text(kLeft, 752, kPlain, 9, kMuted,
             "Tab moves from field to field. Submit opens a mail with your order. The shop is imaginary.");
}

void MakeOrderForm(std::string_view path) {
    const ModelDoc doc = ModelDocCreate();
    const ModelPage page =
        ModelDocCreatePage(doc, -1, {0_fx, Fixed::FromInt(kPageHeight), Fixed::FromInt(kPageWidth), 0_fx});
    ModelDocSetInfo(doc, "Title", "Fernhollow Tea Garden order form");
    ViewOpenDoc(doc);

    Artwork art;
    {
        // Holds calculation back until the block ends. Scripts name fields that are made later,
        // such as those "extras" reads, and could not work out a sum while the form is half built.
        const CalculationPause untilAllFieldsExist{doc};
        AddBanner(art);
        AddAddress(doc, art);
        AddTeas(doc, art);
        AddDelivery(doc, art);
        AddTotals(doc, art);
        AddButtons(doc, art);
    }
    // Has to follow the block, once the pause is over. With no tins entered and Post chosen,
    // extras and total both start at 4.
    FormRecalculate(doc);
    // The drawing is complete only now, since the functions that add fields also draw their
    // labels.
    art.PutOn(page);
    ModelPageRelease(page);
    ModelDocSave(doc, path);
}

}  // namespace
}  // namespace folivo::forms

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_order_form FILE.pdf\n", stderr);
        return 2;
    }
    folivo::test::SharedViewer().app();
    folivo::forms::MakeOrderForm(argv[1]);
}
