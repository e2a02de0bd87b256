#include "plugin/core/base/prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/settings/settings.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/strings.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kRoot = "Software/Quillant/Folivo/4.0/FoliForm/4.0/";
constexpr std::string_view kSeparators = " ,";
constexpr size_t kLongestValue = 1023;

/// Takes items off a value's text for as long as there are any.
struct ItemReader {
    std::string_view rest;

    void operator()(bool* target) { *target = Take().starts_with('Y'); }
    void operator()(int32_t* target) { *target = StrToInt(Take()); }
    void operator()(float* target) { *target = static_cast<float>(TakeReal()); }
    void operator()(Fixed* target) { *target = Fixed::FromDouble(std::trunc(TakeReal() * 65536 + 0.5) / 65536); }
    void operator()(std::string* target) { *target = std::exchange(rest, {}); }
    void operator()(RgbBytes* target) {
        for (int32_t* component : {&target->red, &target->green, &target->blue}) {
            if (!rest.empty()) (*this)(component);
        }
    }

    std::string_view Take() {
        const std::string_view item = rest.substr(0, rest.find_first_of(kSeparators));
        rest.remove_prefix(std::min(rest.find_first_not_of(kSeparators, item.size()), rest.size()));
        return item;
    }

    double TakeReal() {
        const std::string_view item = Take();
        double value = 0;
        std::from_chars(item.data(), item.data() + item.size(), value);
        return value;
    }
};

struct ItemWriter {
    std::string operator()(bool item) const { return item ? "Y" : "N"; }
    std::string operator()(int32_t item) const { return std::to_string(item); }
    std::string operator()(float item) const { return FixedToDecimalText(item); }
    std::string operator()(Fixed item) const { return FixedToDecimalText(item.ToDouble()); }
    std::string operator()(std::string_view item) const { return std::string{item}; }
    std::string operator()(RgbBytes item) const { return StrFormat("%d %d %d", {item.red, item.green, item.blue}); }
};

}  // namespace

std::string FixedToDecimalText(double value) {
    constexpr int64_t kScale = 10000;
    constexpr double kLargest = 1e14;
    const int64_t units = std::llround(std::fmin(std::abs(value), kLargest) * kScale);
    return StrFormat("%s%d.%04d", {value < 0 ? "-" : "", units / kScale, units % kScale});
}

std::string PrefsIndexedName(std::string_view name, int32_t index) { return StrFormat("%s-%d", {name, index}); }

Prefs::Prefs(std::string_view section) : section_(section) {}

std::string_view Prefs::Key(std::string_view name) const {
    // Preferences are read at each drawing and each key typed, so the key is put together where the last one was.
    // Never destroyed: a viewer that ends after main, as the benchmarks' does, still reads preferences as it closes
    // its windows, when the thread's own objects are already gone.
    thread_local std::string& key = *new std::string;
    key.assign(kRoot).append(section_).append("/").append(name);
    return key;
}

bool Prefs::ReadItems(std::string_view name, std::initializer_list<Target> targets) const {
    const std::string text = platform::SettingRead(Key(name)).value_or("");
    if (text.empty() || text.size() > kLongestValue) return false;
    ItemReader reader{text};
    for (const Target& target : targets) {
        if (!reader.rest.empty()) std::visit(reader, target);
    }
    return true;
}

void Prefs::WriteItems(std::string_view name, std::initializer_list<Item> items) const {
    std::string text;
    for (const Item& item : items)
        text.append(&item == items.begin() ? "" : " ").append(std::visit(ItemWriter{}, item));
    platform::SettingWrite(Key(name), text);
}

bool PrefGet(const Pref<bool>& pref) {
    bool value = pref.initial;
    Prefs{pref.section}.Read(pref.name, value);
    return value;
}

Atom PrefGet(const Pref<Atom>& pref) {
    std::string text;
    return Prefs{pref.section}.Read(pref.name, text) ? CoreAtomFromString(text) : key::Text;
}

ColorValue PrefGet(const Pref<ColorValue>& pref) {
    RgbBytes rgb = ColorToRgbBytes(pref.initial);
    Prefs{pref.section}.Read(pref.name, rgb);
    return ColorFromRgbBytes(rgb);
}

void PrefSet(const Pref<bool>& pref, bool value) { Prefs{pref.section}.Write(pref.name, value); }

void PrefSet(const Pref<Atom>& pref, Atom value) { Prefs{pref.section}.Write(pref.name, CoreAtomToString(value)); }

void PrefSet(const Pref<ColorValue>& pref, const ColorValue& value) {
    Prefs{pref.section}.Write(pref.name, ColorToRgbBytes(value));
}

}  // namespace folivo::forms
