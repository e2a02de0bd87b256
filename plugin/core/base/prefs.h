// The user's preferences. A value is a text of items joined by blanks, and an item's type decides its form:
// bool is "Y" or "N"; int32_t is decimal; Fixed and float have four decimals; RgbBytes is three numbers; a string is
// itself, and takes the rest of the value when read.
#pragma once

#include <initializer_list>
#include <string>
#include <variant>

#include "plugin/core/base/color.h"

namespace folivo::forms {

/// Exactly four decimals, a half going away from zero.
std::string FixedToDecimalText(double value);

/// The name of one of a series of values: "URL-3".
std::string PrefsIndexedName(std::string_view name, int32_t index);

/// One section of the plug-in's settings. What cannot be written is dropped.
class Prefs {
public:
    explicit Prefs(std::string_view section);

    /// False, with the targets untouched, for a value that is missing, empty or over-long. Targets beyond the
    /// value's end keep what they held. Blanks and commas both separate items.
    template <class... Items>
    bool Read(std::string_view name, Items&... targets) const {
        return ReadItems(name, {&targets...});
    }

    template <class... Items>
    void Write(std::string_view name, const Items&... items) const {
        WriteItems(name, {items...});
    }

private:
    using Target = std::variant<bool*, int32_t*, Fixed*, float*, RgbBytes*, std::string*>;
    using Item = std::variant<bool, int32_t, Fixed, float, RgbBytes, std::string_view>;

    bool ReadItems(std::string_view name, std::initializer_list<Target> targets) const;
    void WriteItems(std::string_view name, std::initializer_list<Item> items) const;
    /// Good until the next call.
    std::string_view Key(std::string_view name) const;

    std::string section_;
};

/// A preference that several folders share.
template <class Value>
struct Pref {
    std::string_view section;
    std::string_view name;
    Value initial;
};

namespace pref {
/// A field kind; Text until one is stored.
inline constexpr Pref<Atom> LastWidgetType{"Properties", "LastWidgetTypeCreated", kNoAtom};
inline constexpr Pref<bool> Highlight{"Highlight", "Enable", false};
inline constexpr Pref<ColorValue> HighlightColor{"Highlight", "Color", ColorRgb(0_fx, 0_fx, 1_fx)};
inline constexpr Pref<bool> FocusRect{"FocusRect", "Enable", true};
inline constexpr Pref<bool> SpeechCues{"SpeechCues", "Enable", false};
inline constexpr Pref<bool> SoundCues{"SoundCues", "Enable", false};
}  // namespace pref

bool PrefGet(const Pref<bool>& pref);
Atom PrefGet(const Pref<Atom>& pref);
/// As RGB.
ColorValue PrefGet(const Pref<ColorValue>& pref);
void PrefSet(const Pref<bool>& pref, bool value);
void PrefSet(const Pref<Atom>& pref, Atom value);
void PrefSet(const Pref<ColorValue>& pref, const ColorValue& value);

}  // namespace folivo::forms
