/*
 * Turns typed, passed and deleted text into speech with one pitch and rate. Certain marks are
 * spoken by name, and a finished word is louder than a single character.
 */
#include "plugin/fields/editor/typing_speech.h"

#include <string>

#include "plugin/speech/cues/cues.h"

namespace folivo::forms {
namespace {

constexpr uint32_t kPitch = 5, kRate = 320;
constexpr uint32_t kVolume = 7, kWordVolume = 10;

/// The marks that an engine would pass over in silence.
struct Mark {
    char character;
    std::string_view name;
    bool namedWhenTyped = false;
};
constexpr Mark kMarks[] = {
    {' ', "space", true},
    {'"', "doublequote", true},
    {'\'', "quote", true},
    {'-', "dash", true},
    {'(', "left-parenthesis"},
    {')', "right-parenthesis"},
    {',', "comma"},
    {'/', "slash"},
    {':', "colon"},
    {';', "semi-colon"},
};

void Speak(std::string_view text, uint32_t volume) {
    std::string words;
    for (const Mark& mark : kMarks) {
        // The name goes before the text, not in its place: "-" is spoken as "dash -".
        if (mark.namedWhenTyped && text.starts_with(mark.character)) words = std::string{mark.name} + ' ';
    }
    SpeechSpeakWithVoice(kPitch, volume, kRate, words.append(text));
}

}  // namespace

void SpeakAtCaret(std::string_view text) { Speak(text, kVolume); }

void SpeakTyped(std::string_view typed, std::string_view before) {
    if (typed != " " || before.empty() || before.ends_with(' ')) return Speak(typed, kVolume);
    // With "good day" before the blank, rfind gives 4 and "day" is spoken. With no earlier blank,
    // npos + 1 wraps to 0 and the whole text is.
    Speak(before.substr(before.rfind(' ') + 1), kWordVolume);
}

void SpeakDeleted(std::string_view text) {
    for (const Mark& mark : kMarks) {
        // Here the name takes the mark's place. It is longer than one character, so no later mark
        // matches it.
        if (text.size() == 1 && text.front() == mark.character) text = mark.name;
    }
    SpeechSpeakWithVoice(kPitch, kVolume, kRate, text);
}

}  // namespace folivo::forms
